// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The table's captions and R/G/B letters: labels that draw their text laid out beforehand. The
// table has 230 of them and 29 texts between them ("R", "G" and "B" 68 times each); a plain label
// lays out and shapes its text again at every paint, one of these only once for every caption
// of the same text and font.
#pragma once

#include <QLabel>
#include <QStaticText>
#include <vector>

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

// A plain-text label, aligned top left; it stays a QLabel for everything but its drawing, which
// is the same.
class Caption final : public QLabel {
  public:
    Caption(const QString& text, QWidget* parent, CaptionTexts& texts);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CaptionTexts& texts_;
};

}  // namespace toolkit
