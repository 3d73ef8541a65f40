// The window: opening the 100,000-chunk file until its list is filled; selecting chunks of
// every kind and stepping through SPR# sprites in the 100,000-chunk file (the palette and
// sprites at its very end), in a 1,000-chunk file and in a file of the object alone (the
// floor: the same work with no file to search); and one click on each hostile file that once
// froze the window, next to reading that file once. All in the real TIFFForm on the
// offscreen platform, the file opened beforehand (untimed); each figure runs until the events
// the action posted (layout, painting) are handled.

#include "BenchFiles.h"
#include "BenchHostile.h"
#include "BenchObjects.h"
#include "GoalTable.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/ListBox.h"
#include "platform/SpinEdit.h"
#include "viewer/MainForm.h"
#include "viewer/ViewerState.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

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
