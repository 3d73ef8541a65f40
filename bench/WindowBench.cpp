// The window: opening the 100,000-chunk file until its list is filled, and selecting chunks of
// every kind in a 1,000-chunk file, in the real TIFFForm on the offscreen platform. Each
// figure runs until the events the action posted (layout, painting) are handled.

#include "BenchArchives.h"
#include "BenchFiles.h"
#include "BenchObjects.h"
#include "GoalTable.h"
#include "archive/ArchiveListing.h"
#include "objects/HexDump.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/HexView.h"
#include "platform/ListBox.h"
#include "viewer/ArchivePanel.h"
#include "viewer/MainForm.h"
#include "viewer/ViewerState.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>

namespace {

// What the error display would have shown; any text ends the benchmark.
QStringList& Errors() {
    static QStringList errors;
    return errors;
}

void Settle() {
    QCoreApplication::processEvents();
}

struct Window {
    Window() : Form(std::make_unique<TIFFForm>(State)) {
        Form->show();
        Settle();
    }
    ViewerState State;
    std::unique_ptr<TIFFForm> Form;
};

void OpenLargeFile(benchmark::State& state) {
    const auto& file = bench::LargeTableFile();
    const QString path = QString::fromStdString(file.Path());
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->Form->OpenFile(path);
        Settle();
        state.PauseTiming();
        const bool filled = window->Form->TypeList->count() == static_cast<int>(file.Chunks) + 1;
        // Closing the window and freeing the table are not part of opening; the next open
        // gets its memory from the system again, as the first open of a run does.
        window.reset();
        ::malloc_trim(0);
        state.ResumeTiming();
        if (!filled || !Errors().isEmpty()) {
            state.SkipWithError("the list was not filled");
            break;
        }
    }
}

// Opens the 20,000-entry archive until its panel is filled and painted; in fresh memory each
// time, as the first open of a run.
void OpenArchiveInPanel(benchmark::State& state) {
    const auto& archive = bench::LargeArchive();
    const QString path = QString::fromStdString(archive.Path());
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->Form->OpenFile(path);
        Settle();
        state.PauseTiming();
        const bool listed =
            window->Form->Archive->ShownCount() == static_cast<int>(archive.Entries);
        window.reset();
        ::malloc_trim(0);
        state.ResumeTiming();
        if (!listed || !Errors().isEmpty()) {
            state.SkipWithError("the panel was not filled");
            break;
        }
    }
}

// The panel alone, already up, in fresh memory each time: the manifest read, the list made and
// the table laid out for it (its scroll range set), then, when `painted`, the rows in view
// painted.
void ListArchiveInPanel(benchmark::State& state, bool painted) {
    const auto& archive = bench::LargeArchive();
    Window window;
    window.Form->OpenFile(QString::fromStdString(archive.Path()));
    Settle();
    ArchivePanel& panel = *window.Form->Archive;
    for (auto _ : state) {
        state.PauseTiming();
        panel.Show(nullptr);
        Settle();
        ::malloc_trim(0);
        state.ResumeTiming();
        panel.Show(std::make_shared<const ArchiveListing>(ReadArchiveListing(archive.Path())));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (painted) {
            Settle();
        }
    }
    if (panel.ShownCount() != static_cast<int>(archive.Entries) || !Errors().isEmpty()) {
        state.SkipWithError("the panel was not filled");
    }
}

// The floor: the archive's header and manifest read once into a new buffer whose pages come
// from the system, as the listing's do after the heap was given back.
void ReadManifestBytesFloor(benchmark::State& state) {
    const auto& archive = bench::LargeArchive();
    const auto size = static_cast<std::size_t>(archive.Size - archive.ManifestOffset);
    for (auto _ : state) {
        void* pages =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const std::int64_t read =
            bench::ReadManifestBytes(archive, static_cast<std::uint8_t*>(pages));
        benchmark::DoNotOptimize(pages);
        state.PauseTiming();
        ::munmap(pages, size);
        state.ResumeTiming();
        if (read != static_cast<std::int64_t>(size)) {
            state.SkipWithError("short read");
            break;
        }
    }
}

// Selects the chunk called `kind` in WindowSelectFile, going back to "*File*" (untimed)
// before each selection so that every one runs the whole preview.
void SelectChunk(benchmark::State& state, const std::string& kind) {
    const auto& file = bench::WindowSelectFile();
    Window window;
    window.Form->OpenFile(QString::fromStdString(file.Path()));
    Settle();
    const int row = static_cast<int>(file.Row(kind)) + 1; // entry 0 is "*File*"
    for (auto _ : state) {
        state.PauseTiming();
        window.Form->TypeList->setCurrentRow(0);
        Settle();
        state.ResumeTiming();
        window.Form->TypeList->setCurrentRow(row);
        Settle();
    }
    if (!Errors().isEmpty()) {
        const std::string shown = Errors().join(QStringLiteral("; ")).toStdString();
        state.SkipWithError(shown.c_str());
    }
}

constexpr std::array<const char*, 6> Kinds{"other", "STR#", "PALT", "SPR2", "SPR#", "DGRP"};

const bool registered = [] {
    benchmark::RegisterBenchmark("Window/Open100000", OpenLargeFile)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(3);
    benchmark::RegisterBenchmark("Window/OpenArchive20000", OpenArchiveInPanel)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark("Window/ListArchive20000", ListArchiveInPanel, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark("Window/ShowArchive20000", ListArchiveInPanel, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
    benchmark::RegisterBenchmark("Window/ReadManifestBytes", ReadManifestBytesFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
    for (const char* kind : Kinds) {
        benchmark::RegisterBenchmark((std::string("Window/Select/") + kind).c_str(), SelectChunk,
                                     std::string(kind))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

const bool openGoal = bench::AddTimeGoal("Window: open the 100,000-chunk file, list filled",
                                         "Window/Open100000", 1.0);

const bool listGoal = bench::AddRatioGoal(
    "Window: the panel lists a 2 GB archive of 20,000 entries (manifest read, table laid out)",
    "Window/ListArchive20000", "Window/ReadManifestBytes", 3.0);
const bool showGoal =
    bench::AddRatioGoal("Window: the same and its rows in view painted", "Window/ShowArchive20000",
                        "Window/ReadManifestBytes", 3.0);
const bool archiveGoal = bench::AddTimeGoal(
    "Window: open that archive (the window laid out and painted, the recent list written)",
    "Window/OpenArchive20000", 0.050);

const bool selectGoal =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        double slowest = -1;
        std::string slowestKind;
        for (const char* kind : Kinds) {
            const auto found = results.find(std::string("Window/Select/") + kind);
            if (found != results.end() && found->second.Seconds > slowest) {
                slowest = found->second.Seconds;
                slowestKind = kind;
            }
        }
        if (slowest < 0) {
            return std::nullopt;
        }
        return bench::GoalRow{"Window: select any chunk of a 1,000-chunk file",
                              bench::FormatSeconds(slowest) + " (slowest: " + slowestKind + ")",
                              "-", "under 50 ms", bench::YesNo(slowest < 0.050)};
    });

// The hex view of a 16 MB body, a page down and painted per iteration, wrapping at the end.
// The floor paints the same number of rows, each a line of text already made, into a widget
// of the same size and font: the drawing alone, without making a row.
constexpr std::size_t HexBodySize = std::size_t{16} << 20;

void ScrollHexView(benchmark::State& state) {
    auto body = std::make_shared<std::vector<std::uint8_t>>(HexBodySize);
    for (std::size_t i = 0; i < body->size(); ++i) {
        (*body)[i] = static_cast<std::uint8_t>(i * 7);
    }
    THexView view;
    view.resize(520, 400);
    view.show();
    view.SetDump(HexDump(body, 1000));
    Settle();
    const std::size_t page = view.VisibleRowCount();
    const std::size_t rows = HexBodySize / HexDump::BytesPerRow;
    std::size_t top = 0;
    for (auto _ : state) {
        top = top + page < rows ? top + page : 0;
        view.ScrollToRow(top);
        view.viewport()->repaint();
    }
    state.counters["rows_painted"] = static_cast<double>(view.RowsPainted());
}

class TextRows : public QWidget {
public:
    TextRows(const QFont& font, std::size_t rows) {
        setFont(font);
        for (std::size_t i = 0; i < rows; ++i) {
            lines_ << QStringLiteral("%1  4A 00 FF 12 34 56 78 9A BC DE F0 11 22 33 44 55  "
                                     "J..4Vx....\"3DU.")
                          .arg(i, 8, 16, QLatin1Char('0'));
        }
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        const int height = fontMetrics().height();
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            painter.drawText(0, static_cast<int>(i + 1) * height, lines_[i]);
        }
    }

private:
    QStringList lines_;
};

void PaintTextRowsFloor(benchmark::State& state) {
    THexView sized;
    sized.resize(520, 400);
    TextRows rows(sized.font(), sized.VisibleRowCount() + 1);
    rows.resize(sized.viewport()->size());
    rows.show();
    Settle();
    for (auto _ : state) {
        rows.repaint();
    }
}

const bool hexRegistered = [] {
    benchmark::RegisterBenchmark("Window/HexView16MB/PageDown", ScrollHexView)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Window/HexView16MB/Floor", PaintTextRowsFloor)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    return true;
}();

// Smooth: a page of a 16 MB body well within a frame of a 60 Hz screen.
const bool hexGoal =
    bench::AddRatioGoal("Hex view: a page down in a 16 MB body, painted",
                        "Window/HexView16MB/PageDown", "Window/HexView16MB/Floor", 3.0, 1.0 / 60);

// The offscreen platform warns on every window it sizes; nothing else is dropped.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (!message.contains(QStringLiteral("propagateSizeHints"))) {
        std::fputs(qFormatLogMessage(type, context, message).toLocal8Bit().append('\n').constData(),
                   stderr);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(QuietOffscreenWarnings);
    TApplication app(argc, argv);
    // The windows opened here remember their files in a settings folder of their own.
    const QTemporaryDir settingsHome;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    ErrorDisplay::SetSink([](const QString& text) { Errors() << text; });
    return bench::RunBenchmarks(argc, argv);
}
