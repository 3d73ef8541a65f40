// The window: opening the 100,000-chunk file until its list is filled; selecting chunks of
// every kind and stepping through SPR# sprites in the 100,000-chunk file (the palette and
// sprites at its very end), in a 1,000-chunk file and in a file of the object alone (the
// floor: the same work with no file to search); and one click on each hostile file that once
// froze the window, next to reading that file once. All in the real TIFFForm on the
// offscreen platform, the file opened beforehand (untimed); each figure runs until the events
// the action posted (layout, painting) are handled.

#include "BenchArchives.h"
#include "BenchFiles.h"
#include "BenchHostile.h"
#include "BenchObjects.h"
#include "GoalTable.h"
#include "archive/ArchiveListing.h"
#include "objects/HexDump.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/HexView.h"
#include "platform/ListBox.h"
#include "platform/SpinEdit.h"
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
#include <functional>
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

// Opens `path` in a new window until it is filled and painted, each time in fresh memory as
// the first open of a run; `filled` tells whether the window shows the whole file.
void OpenInNewWindow(benchmark::State& state, const std::string& path,
                     const std::function<bool(TIFFForm&)>& filled, const char* failure) {
    const QString name = QString::fromStdString(path);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->Form->OpenFile(name);
        Settle();
        state.PauseTiming();
        const bool done = filled(*window->Form);
        // Closing the window and freeing the table are not part of opening; the next open
        // gets its memory from the system again, as the first open of a run does.
        window.reset();
        ::malloc_trim(0);
        state.ResumeTiming();
        if (!done || !Errors().isEmpty()) {
            state.SkipWithError(failure);
            break;
        }
    }
}

void OpenLargeFile(benchmark::State& state) {
    const auto& file = bench::LargeTableFile();
    OpenInNewWindow(
        state, file.Path(),
        [&file](TIFFForm& form) {
            return form.TypeList->count() == static_cast<int>(file.Chunks) + 1;
        },
        "the list was not filled");
}

// Opens the 20,000-entry archive until its panel is filled and painted.
void OpenArchiveInPanel(benchmark::State& state) {
    const auto& archive = bench::LargeArchive();
    OpenInNewWindow(
        state, archive.Path(),
        [&archive](TIFFForm& form) {
            return form.Archive->ShownCount() == static_cast<int>(archive.Entries);
        },
        "the panel was not filled");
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

using FileOf = const bench::ObjectFile& (*)();

// One window kept open on the file the selections last asked for: opening the 100,000-chunk
// file takes a second, so it is opened once, not for every run of a benchmark. Closed at
// the end of main, before the application.
std::unique_ptr<Window>& OpenWindow() {
    static std::unique_ptr<Window> window;
    return window;
}

TIFFForm& WindowOn(const bench::ObjectFile& file) {
    auto& window = OpenWindow();
    if (!window || window->State.CurrentFileName != file.Path()) {
        window.reset();
        ::malloc_trim(0);
        window = std::make_unique<Window>();
        window->Form->OpenFile(QString::fromStdString(file.Path()));
        Settle();
    }
    return *window->Form;
}

void ReportErrors(benchmark::State& state) {
    if (!Errors().isEmpty()) {
        const std::string shown = Errors().join(QStringLiteral("; ")).toStdString();
        Errors().clear();
        state.SkipWithError(shown.c_str());
    }
}

// Selects the chunk called `kind`, going back to "*File*" (untimed) before each selection so
// that every one runs the whole preview.
void SelectChunk(benchmark::State& state, FileOf fileOf, const std::string& kind) {
    const auto& file = fileOf();
    TIFFForm& form = WindowOn(file);
    const int row = static_cast<int>(file.Row(kind)) + 1; // entry 0 is "*File*"
    for (auto _ : state) {
        state.PauseTiming();
        form.TypeList->setCurrentRow(0);
        Settle();
        state.ResumeTiming();
        form.TypeList->setCurrentRow(row);
        Settle();
    }
    ReportErrors(state);
}

// Steps the SPR# chunk's "Sprite No:" up to its last sprite and down again, one arrow click
// a run; each step decodes and shows another sprite.
void StepSprSharp(benchmark::State& state, FileOf fileOf) {
    const auto& file = fileOf();
    TIFFForm& form = WindowOn(file);
    form.TypeList->setCurrentRow(static_cast<int>(file.Row("SPR#")) + 1);
    Settle();
    bool up = true;
    for (auto _ : state) {
        const int value = form.Spr1No->Value();
        up = (up && value < form.Spr1No->MaxValue()) || value <= form.Spr1No->MinValue();
        if (up) {
            form.Spr1No->StepUp();
        } else {
            form.Spr1No->StepDown();
        }
        Settle();
    }
    if (form.Spr1No->MaxValue() < 2) {
        state.SkipWithError("the SPR# chunk has no second sprite to step to");
    }
    ReportErrors(state);
}

void ReadOnce(benchmark::State& state, FileOf fileOf) {
    bench::ReadOnceEachIteration(state, fileOf());
}

struct SelectedFile {
    const char* Name;
    FileOf File;
};

// The object alone first: it is the floor of the other two.
constexpr std::array<SelectedFile, 3> SelectedFiles{{
    {"Alone", bench::ObjectOnlyFile},
    {"1000", bench::WindowSelectFile},
    {"100000", bench::LargeTableFile},
}};
constexpr std::array<const char*, 3> PreviewKinds{"SPR2", "SPR#", "DGRP"};
// Kinds only the 1,000-chunk file holds, for its row of the slowest selection.
constexpr std::array<const char*, 3> OtherKinds{"other", "STR#", "PALT"};

struct HostileShape {
    const char* Name;
    FileOf File;
    const char* Kind;
    const char* Figure;
};

constexpr std::array<HostileShape, 5> HostileShapes{{
    {"SharedStream", bench::SharedStreamSpritesFile, "SPR2",
     "(a) 4,096 SPR2 sprites on one stream of a million commands"},
    {"OverlappingStreams", bench::OverlappingStreamsFile, "SPR2",
     "(a) the same with 4,096 headers whose streams overlap"},
    {"SharedStreamEntries", bench::SharedStreamDrawGroupFile, "DGRP",
     "(b) 4,096 draw group entries, each a sprite of that stream"},
    {"ScanningSprites", bench::ScanningSpritesFile, "SPR2",
     "(c) 4,096 SPR2 sprites, palette behind 100,000 empty chunks"},
    {"ScanningEntries", bench::ScanningDrawGroupFile, "DGRP",
     "(d) 4,096 draw group entries, sprites behind 100,000 empty chunks"},
}};

std::string SelectName(const std::string& file, const std::string& kind) {
    return "Window/Select/" + file + "/" + kind;
}

std::string StepName(const std::string& file) {
    return "Window/Step/" + file + "/SPR#";
}

void Register(const std::string& name, void (*function)(benchmark::State&, FileOf), FileOf file) {
    benchmark::RegisterBenchmark(name.c_str(), function, file)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void Register(const std::string& name, FileOf file, const std::string& kind) {
    benchmark::RegisterBenchmark(name.c_str(), SelectChunk, file, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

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
    for (const SelectedFile& selected : SelectedFiles) {
        for (const char* kind : PreviewKinds) {
            Register(SelectName(selected.Name, kind), selected.File, kind);
        }
        Register(StepName(selected.Name), StepSprSharp, selected.File);
    }
    for (const char* kind : OtherKinds) {
        Register(SelectName("1000", kind), bench::WindowSelectFile, kind);
    }
    for (const HostileShape& shape : HostileShapes) {
        Register(std::string("Window/Hostile/") + shape.Name, shape.File, shape.Kind);
        Register(std::string("Window/ReadOnce/") + shape.Name, ReadOnce, shape.File);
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

// Each selection of the two files under 50 ms, next to the same selection of the object alone.
const bool selectGoals = [] {
    constexpr double MaxSelection = 0.050;
    for (const char* file : {"100000", "1000"}) {
        const std::string in = std::string(file) == "1000" ? "1,000" : "100,000";
        for (const char* kind : PreviewKinds) {
            bench::AddTimeGoal("Window: select " + std::string(kind) + " of " + in + " chunks",
                               SelectName(file, kind), MaxSelection, SelectName("Alone", kind));
        }
        bench::AddTimeGoal("Window: one SPR# sprite step in " + in + " chunks", StepName(file),
                           MaxSelection, StepName("Alone"));
    }
    return true;
}();

const bool slowestGoal =
    bench::AddGoal([](const bench::Results& results) -> std::optional<bench::GoalRow> {
        const bench::Measurement* slowest = nullptr;
        std::string slowestKind;
        const auto consider = [&](const char* kind) {
            const auto found = results.find(SelectName("1000", kind));
            if (found != results.end() &&
                (slowest == nullptr || found->second.Seconds > slowest->Seconds)) {
                slowest = &found->second;
                slowestKind = kind;
            }
        };
        for (const char* kind : PreviewKinds) {
            consider(kind);
        }
        for (const char* kind : OtherKinds) {
            consider(kind);
        }
        if (slowest == nullptr) {
            return std::nullopt;
        }
        return bench::GoalRow{"Window: select any chunk of a 1,000-chunk file",
                              bench::FormatSpread(*slowest) + " (slowest: " + slowestKind + ")",
                              "-", "under 50 ms", bench::YesNo(slowest->Seconds < 0.050)};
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

const bool hostileGoals = [] {
    for (const HostileShape& shape : HostileShapes) {
        bench::AddTimeGoal(std::string("Hostile: ") + shape.Figure,
                           std::string("Window/Hostile/") + shape.Name, 0.5,
                           std::string("Window/ReadOnce/") + shape.Name);
    }
    return true;
}();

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
    const int code = bench::RunBenchmarks(argc, argv);
    OpenWindow().reset();
    return code;
}
