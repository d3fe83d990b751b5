// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The table's captions: plain-text labels, drawn top left with their text laid out beforehand.
// A plain QLabel lays out and shapes its text again at every paint, one of these only once for
// every caption of the same text and font; the frame's 204 R/G/B letters (three texts) are
// drawn from the same laid-out texts.
#pragma once

#include <QStaticText>
#include <QWidget>
#include <vector>

class QAccessibleInterface;

namespace toolkit {

// The laid-out texts the captions of one window share.
class CaptionTexts {
  public:
    QStaticText laidOut(const QString& text, const QFont& font);

  private:
    struct LaidOut {
        QString text;
        QFont font;
        QStaticText laidOut;
    };
    // A table has a few dozen texts; should a window ever have more, they are laid out again.
    static constexpr std::size_t kMaxTexts = 64;

    std::vector<LaidOut> texts_;
};

// A caption is a widget of its own, not a QLabel: of a label it would use only the text, and a
// label's rich-text, buddy and pixmap machinery costs some 8,000 instructions a caption before
// the first frame. To a screen reader it is what a label is: static text, read-only, its name
// its text.
class Caption final : public QWidget {
    Q_OBJECT  // a class of its own, which the accessibility factory knows

  public:
    Caption(const QString& text, QWidget* parent, CaptionTexts& texts);

    QString text() const { return text_; }
    // The text's own size in the caption's font, as a label's.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString text_;
    CaptionTexts& texts_;
};

// The interface a screen reader reads of a caption.
QAccessibleInterface* captionInterface(Caption& caption);

}  // namespace toolkit
