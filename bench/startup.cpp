// From nothing to a loaded Form1, against the same window done the plain Qt way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <memory>

#include "choice_lists.h"
#include "form1.h"
#include "row_editors.h"
#include "toolkit.h"

namespace {

void BM_BuildForm1(benchmark::State& state) {
    for (auto _ : state) {
        toolkit::Form form(form1::description());
        benchmark::DoNotOptimize(form.window());
    }
}

void BM_LoadRoutine(benchmark::State& state) {
    double loadSeconds = 0;
    for (auto _ : state) {
        toolkit::Form form(form1::description());
        QElapsedTimer timer;
        timer.start();
        form1::load(form);
        loadSeconds += timer.nsecsElapsed() / 1e9;
    }
    state.counters["load_ms"] =
        benchmark::Counter(loadSeconds * 1e3 / static_cast<double>(state.iterations()));
}

// The same 272 boxes as plain editable QComboBoxes, filled with addItem, each append followed
// by a clear, in the load routine's order.
class PlainBoxes final : public toolkit::BoxOperations {
public:
    PlainBoxes() : frame_(new QGroupBox(QStringLiteral("设置"), &window_)) {
        for (int row = 0; row < table::kRows; ++row)
            for (int column = 0; column < table::kColumns; ++column) {
                auto* box = new QComboBox(frame_);
                box->setEditable(true);
                box->setCompleter(nullptr);
                box->setInsertPolicy(QComboBox::NoInsert);
                const auto& spec = table::kBoxColumns[static_cast<std::size_t>(column)];
                box->setGeometry(toolkit::toPixels(spec.left), toolkit::toPixels(table::rowTop(row)),
                                 toolkit::toPixels(spec.width), toolkit::toPixels(table::kBoxHeight));
                box->setEditText(QString::fromUtf8(spec.initialText.data(),
                                                   qsizetype(spec.initialText.size())));
                boxes_[row][column] = box;
            }
    }
    toolkit::Status appendEntry(std::string_view array, int row, const QString& text) override {
        box(array, row)->addItem(text);
        return {};
    }
    toolkit::Status setEditText(std::string_view array, int row, const QString& text) override {
        box(array, row)->setEditText(text);
        return {};
    }

private:
    QComboBox* box(std::string_view array, int row) {
        int column = 0;
        for (std::size_t i = 5; i < array.size(); ++i) column = column * 10 + (array[i] - '0');
        return boxes_[row][column - 1];
    }
    QWidget window_;
    QGroupBox* frame_;
    QComboBox* boxes_[table::kRows][table::kColumns]{};
};

void BM_PlainQtBaseline(benchmark::State& state) {
    for (auto _ : state) {
        PlainBoxes boxes;
        table::loadChoiceLists(boxes);
    }
}

// Only the entry texts: the floor under any load routine.
class NoBoxes final : public toolkit::BoxOperations {
public:
    qsizetype characters = 0;
    toolkit::Status appendEntry(std::string_view, int, const QString& text) override {
        characters += text.size();
        return {};
    }
    toolkit::Status setEditText(std::string_view, int, const QString&) override { return {}; }
};

void BM_FormatEntries(benchmark::State& state) {
    for (auto _ : state) {
        NoBoxes boxes;
        table::loadChoiceLists(boxes);
        benchmark::DoNotOptimize(boxes.characters);
    }
}

BENCHMARK(BM_BuildForm1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRoutine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQtBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    toolkit::prepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
