// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// From nothing to a loaded Form1, against the same window done the plain Qt way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "app/program.h"
#include "table/choice_lists.h"
#include "table/form1.h"
#include "table/row_editors.h"
#include "toolkit/box.h"
#include "toolkit/form.h"
#include "toolkit/form_boxes.h"

namespace {

// Every iteration times the way from nothing to the finished window; tearing it down again
// is left out of the time, for ours and for the baseline alike.
double secondsSince(const QElapsedTimer& timer) {
    // SetIterationTime takes seconds, so the nanoseconds are divided by 1e9: 1,500,000 ns becomes
    // 0.0015.
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Times the construction of the form alone, without the load routine. The form is destroyed at the
// end of the loop body, after the time has been handed over.
void BM_BuildForm1(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto form = std::make_unique<toolkit::Form>(form1::description());
        state.SetIterationTime(secondsSince(timer));
        benchmark::DoNotOptimize(form->window());
    }
}

// Reports construction and loading together as the iteration time, and the loading share by itself
// as the counter load_ms.
void BM_LoadRoutine(benchmark::State& state) {
    double loadSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto form = std::make_unique<toolkit::Form>(form1::description());
        // Both readings come from the one running timer, so their difference is the load alone:
        // built at 0.020 s and loaded at 0.050 s gives an iteration of 0.050 s and adds 0.030 s to
        // loadSeconds.
        const double built = secondsSince(timer);
        form1::load(*form);
        const double loaded = secondsSince(timer);
        state.SetIterationTime(loaded);
        loadSeconds += loaded - built;
    }
    // The mean per iteration in milliseconds: 0.3 s summed over 10 iterations gives 30.
    state.counters["load_ms"] =
        benchmark::Counter(loadSeconds * 1e3 / static_cast<double>(state.iterations()));
}

// The same window with its 272 boxes made the plain Qt way: editable QComboBoxes with the
// completer removed and no insertion, in the table's font, filled with addItem, each append
// followed by a clear, in the load routine's order.
std::vector<toolkit::ControlSpec> everythingButBoxes() {
    std::vector<toolkit::ControlSpec> controls;
    for (const toolkit::ControlSpec& spec : table::kRowEditors)
        if (spec.kind != toolkit::Kind::Box) controls.push_back(spec);
    return controls;
}

// Takes the captions, lines and remaining controls from a Form and adds its own combo boxes on
// top. Being a BoxOperations, it can be filled by the same table::loadChoiceLists that NoBoxes is
// given.
class PlainBoxes final : public toolkit::BoxOperations {
  public:
    PlainBoxes() : form_(description()) {
        auto* frame = qobject_cast<QWidget*>(&form_.control("Frame1"));
        QFont song(QStringLiteral("宋体"));
        song.setPointSizeF(10.5);
        for (const toolkit::ControlSpec& spec : table::kRowEditors) {
            if (spec.kind != toolkit::Kind::Box) continue;
            auto* box = new QComboBox(frame);
            // This must come before setCompleter: it creates the line edit, with a default
            // completer, and without a line edit there is nothing to remove the completer from.
            box->setEditable(true);
            box->setCompleter(nullptr);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setFont(song);
            box->setGeometry(toolkit::toPixels(spec.left), toolkit::toPixels(spec.top),
                             toolkit::toPixels(spec.width), toolkit::toPixels(spec.height));
            box->setEditText(QString::fromUtf8(spec.text.data(), qsizetype(spec.text.size())));
            // Cells whose control is not a box stay null, so the two operations below may be
            // called only for cells that hold one.
            boxes_[spec.row][column(spec.name)] = box;
        }
    }
    void appendEntry(std::string_view array, int row, const QString& text) override {
        boxes_[row][column(array)]->addItem(text);
    }
    void setEditText(std::string_view array, int row, const QString& text) override {
        boxes_[row][column(array)]->setEditText(text);
    }

  private:
    // Both statics are made on the first call and reused afterwards, so the filtering is paid for
    // once and not in each iteration.
    static const toolkit::FormDescription& description() {
        static const std::vector<toolkit::ControlSpec> controls = everythingButBoxes();
        static const toolkit::FormDescription form{
            table::kForm1,
            table::kFrame1,
            {table::kFrameLabels, controls},
            {table::kHorizontalLines, table::kVerticalLines},
        };
        return form;
    }
    // Turns an array name into a zero-based column by skipping its first five characters and
    // reading the rest as a decimal number: "12" goes through 1 to 12 and returns 11. The rest
    // must be digits for a number from 1 to table::kColumns.
    static int column(std::string_view array) {
        int number = 0;
        for (char digit : array.substr(5)) number = number * 10 + (digit - '0');
        return number - 1;
    }
    toolkit::Form form_;
    // Not owned here: each box is a child of the frame and is deleted with it.
    QComboBox* boxes_[table::kRows][table::kColumns]{};
};

void BM_PlainQtBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto boxes = std::make_unique<PlainBoxes>();
        table::loadChoiceLists(*boxes);
        state.SetIterationTime(secondsSince(timer));
    }
}

// Only the entry texts: the floor under any load routine.
class NoBoxes final : public toolkit::BoxOperations {
  public:
    // Summing the lengths gives the benchmark a result that depends on the texts, which
    // DoNotOptimize then keeps alive.
    qsizetype characters = 0;
    void appendEntry(std::string_view, int, const QString& text) override {
        characters += text.size();
    }
    void setEditText(std::string_view, int, const QString&) override {}
};

void BM_FormatEntries(benchmark::State& state) {
    for (auto _ : state) {
        NoBoxes boxes;
        table::loadChoiceLists(boxes);
        benchmark::DoNotOptimize(boxes.characters);
    }
}

// UseManualTime makes the reported time the one passed to SetIterationTime. BM_FormatEntries sets
// none, so it is registered without it.
BENCHMARK(BM_BuildForm1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadRoutine)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainQtBaseline)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FormatEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is constructed, so this has to come first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, which leaves the benchmark flags in argc and argv for
    // benchmark::Initialize. QApplication keeps a reference to this variable, so it must outlive
    // the application.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    app::prepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
