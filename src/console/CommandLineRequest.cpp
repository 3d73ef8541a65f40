/*
 * Turns the command line into one CommandLineRequest and runs the requests that need no window.
 * ParseCommandLine feeds the words to a parser set up by DescribeOptions, refuses combinations
 * that do not go together, and leaves the details of a mode to its own request function. A refusal
 * travels as a request too, in Usage mode with its message. RunConsoleRequest then calls the
 * command for the mode and returns its exit code. The order of the tests in ParseCommandLine
 * matters, since later ones rely on earlier modes having returned.
 */
#include "console/CommandLineRequest.h"

#include "console/ArchiveCommandLine.h"
#include "console/CommandLine.h"
#include "console/DumpCommand.h"
#include "console/ExportCommandLine.h"
#include "console/ObjectsCommand.h"
#include "console/ThumbnailCommand.h"
#include "iff/InputFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

const QString ListOption = QStringLiteral("list");
const QString ExportOption = QStringLiteral("export");
const QString DumpOption = QStringLiteral("dump");
const QString ExtractOption = QStringLiteral("extract");
const QString EntryOption = QStringLiteral("entry");
const QString TypeOption = QStringLiteral("type");
const QString IdOption = QStringLiteral("id");
const QString CheckOption = QStringLiteral("check");
const QString FormatOption = QStringLiteral("format");
const QString JobsOption = QStringLiteral("jobs");
const QString FastOption = QStringLiteral("fast");

// More workers than this only queue for the same cores.
constexpr unsigned MaxJobs = 1024;
const QString ObjectsOption = QStringLiteral("objects");
const QString IconsOption = QStringLiteral("icons");
const QString LanguageOption = QStringLiteral("language");
const QString NoCacheOption = QStringLiteral("no-cache");
const QString ThumbnailOption = QStringLiteral("thumbnail");
// The options that go with --objects alone.
const std::array ObjectsOnlyOptions = {&IconsOption, &LanguageOption, &NoCacheOption};

// Qt's own window options: the application object takes them in window mode. Known here so
// they are not refused, and left out of the help.
constexpr std::array QtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "style",
    "stylesheet",      "qmljsdebugger"};
// Kept apart from the options above because those take the next word as their value; a flag
// described that way would swallow the file name after it.
constexpr std::array QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Sets up a fresh parser for both parsing and the help text, so the options accepted and the
// options explained come from one place. An option added here also needs its rules in
// ParseCommandLine, or it is accepted and ignored.
void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Read-only viewer for IFF 2.5 resource files."));
    // -platform and its kin are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help option would offer --help-all with its window options, which are hidden.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Displays help on commandline options.")});
    // Adds the option that ParseCommandLine looks up as "version".
    parser.addVersionOption();
    // The third argument names a value, and that alone makes the parser demand one. This is why a
    // bare --list at the end needs handling of its own before parsing.
    parser.addOption({ListOption,
                      QStringLiteral("Print the summary and chunk list of FILE and exit; of a FAR "
                                     "archive or a game folder, its summary and a line per file."),
                      QStringLiteral("FILE")});
    parser.addOption({ExportOption,
                      QStringLiteral("Export every chunk of each FILE as PNG, CSV and other files "
                                     "into a folder named after it inside DIR, and exit."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {DumpOption,
         QStringLiteral("Print every chunk of FILE with its view as text (fields, strings, sizes "
                        "or bytes) and exit."),
         QStringLiteral("FILE")});
    parser.addOption({ExtractOption,
                      QStringLiteral("Extract the entries of the FAR archive FILE (or of every "
                                     "archive in the folder FILE) into DIR and exit."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {CheckOption,
         QStringLiteral("Check the file, FAR archive or game folder PATH for what keeps "
                        "the game from reading it, print the findings and exit: 1 "
                        "when any is a warning or an error, else 0."),
         QStringLiteral("PATH")});
    parser.addOption({FormatOption,
                      QStringLiteral("With --check: print the findings as text (the default) or "
                                     "as json; with --objects: json (the default) or csv."),
                      QStringLiteral("FORMAT")});
    parser.addOption({EntryOption,
                      QStringLiteral("With --export, only the entry NAME of each archive; with "
                                     "--dump, the entry NAME of the archive FILE; with --list or "
                                     "--extract, the archive entry NAME, which may be given more "
                                     "than once."),
                      QStringLiteral("NAME")});
    parser.addOption({TypeOption, QStringLiteral("With --dump: only the chunks of this type."),
                      QStringLiteral("TYPE")});
    parser.addOption({IdOption, QStringLiteral("With --dump: only the chunks with this ID."),
                      QStringLiteral("ID")});
    parser.addOption({JobsOption,
                      QStringLiteral("With --export: N chunks decoded and written at once "
                                     "(one per CPU this process may use when not given)."),
                      QStringLiteral("N")});
    parser.addOption({FastOption, QStringLiteral("With --export: write PNG files faster, at the "
                                                 "cost of larger files.")});
    parser.addOption({ObjectsOption,
                      QStringLiteral("Print the catalogue of the objects of PATH (an IFF file, a "
                                     "FAR archive or a game folder): name, price, GUID, icon and "
                                     "more per object, and exit."),
                      QStringLiteral("PATH")});
    parser.addOption({IconsOption,
                      QStringLiteral("With --objects: write each object's icon as <guid>.png "
                                     "into DIR."),
                      QStringLiteral("DIR")});
    parser.addOption({LanguageOption,
                      QStringLiteral("With --objects: the language of the names, 1 (US English, "
                                     "the default) to 20."),
                      QStringLiteral("CODE")});
    parser.addOption(
        {NoCacheOption, QStringLiteral("With --objects: read every file, neither using nor keeping "
                                       "the index in the cache folder.")});
    parser.addOption({ThumbnailOption,
                      QStringLiteral("Write a PNG of at most SIZE pixels square of the first "
                                     "object's icon of INPUT to OUTPUT, and exit: chunkscope "
                                     "--thumbnail SIZE INPUT OUTPUT."),
                      QStringLiteral("SIZE")});
    // This only describes the argument for the help text. The parser does not limit how many are
    // given, so the request functions count them themselves.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to open."));
    for (const char* name : QtOptionsWithValue) {
        // The value name is never shown, but it has to be there for the parser to take the word
        // after the option as its value.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Wraps a message as a Usage request, so that parsing reports errors through its normal return
// value. RunConsoleRequest prints the message above the help text and returns 2.
CommandLineRequest Refused(const QString& error) {
    return {CommandLineRequest::Mode::Usage, {}, error};
}

// --export DIR FILE..., with --entry, --jobs and --fast.
CommandLineRequest ExportRequest(const QCommandLineParser& parser, const QStringList& files) {
    if (files.isEmpty()) {
        return Refused(QStringLiteral("--export needs a DIR and at least one FILE."));
    }
    // The values fill the request's members in order: the two empty ones are File and Error, then
    // come the folder, the files and the entry. A member inserted among them would shift the rest.
    CommandLineRequest request{CommandLineRequest::Mode::Export, {},    {},
                               parser.value(ExportOption),       files, parser.value(EntryOption)};
    // Without --jobs the request keeps its default for Jobs, which stands for a number chosen
    // elsewhere.
    if (parser.isSet(JobsOption)) {
        bool number = false;
        const uint jobs = parser.value(JobsOption).toUInt(&number);
        // toUInt clears the flag for text such as "four" or "-2". A zero does parse and has to be
        // refused separately; with MaxJobs at 1024, "1024" passes and "1025" does not.
        if (!number || jobs == 0 || jobs > MaxJobs) {
            return Refused(QStringLiteral("--jobs needs a number from 1 to %1, not \"%2\".")
                               .arg(MaxJobs)
                               .arg(parser.value(JobsOption)));
        }
        request.Export.Jobs = jobs;
    }
    request.Export.FastPng = parser.isSet(FastOption);
    return request;
}

// --extract DIR FILE, with the entries chosen; `printing` when --list or --dump is given too.
CommandLineRequest ExtractRequest(const QCommandLineParser& parser, bool printing) {
    if (printing) {
        return Refused(QStringLiteral("--list and --dump cannot be given with --extract."));
    }
    const QStringList files = parser.positionalArguments();
    // The option's own value is the folder, so the archive is the single positional argument: in
    // "--extract out a.far" the folder is "out" and the file "a.far".
    if (files.size() != 1) {
        return Refused(QStringLiteral("--extract needs a DIR and one FILE."));
    }
    CommandLineRequest request{CommandLineRequest::Mode::Extract, files.constFirst(), {}};
    // The plural values collects every repeated --entry. An empty list makes ChosenRows take all
    // archive entries.
    request.Entries = parser.values(EntryOption);
    request.Folder = parser.value(ExtractOption);
    return request;
}

// Builds a parser of its own, so the text can be had without a command line, also after parsing
// has failed.
QString UsageText() {
    QCommandLineParser parser;
    DescribeOptions(parser);
    return parser.helpText();
}

// The chunks --type and --id choose for a dump; an ID that is not a number is refused.
CommandLineRequest DumpRequest(const QCommandLineParser& parser, const QString& file) {
    CommandLineRequest request{CommandLineRequest::Mode::Dump, file, {}};
    // Empty when the option is absent; RunConsoleRequest turns that into no entry at all.
    request.Entry = parser.value(EntryOption);
    // Type and Id are filled in only when given, so that a missing option stays distinct from any
    // value, an ID of 0 included.
    if (parser.isSet(TypeOption)) {
        request.Type = parser.value(TypeOption).toStdString();
    }
    if (parser.isSet(IdOption)) {
        // Decimal, or hexadecimal after 0x; a leading 0 does not make it octal.
        const QString text = parser.value(IdOption);
        // The base is chosen here rather than by toInt, which would read a leading 0 as octal in
        // its automatic mode. "0x1F" loses its prefix and gives 31 in base 16; "010" gives 10 in
        // base 10.
        const bool hex = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
        bool number = false;
        const int id = (hex ? text.mid(2) : text).toInt(&number, hex ? 16 : 10);
        // Also catches a bare "0x", which leaves no digits, and numbers too large for an int.
        if (!number) {
            return Refused(QStringLiteral("--id needs a number, not \"%1\".").arg(text));
        }
        request.Id = id;
    }
    return request;
}

// --check PATH, with its format; `others` when another mode is given too.
CommandLineRequest CheckRequest(const QCommandLineParser& parser, bool others) {
    if (others) {
        return Refused(QStringLiteral("--check cannot be given with another mode."));
    }
    // The path is the value of --check itself, so a positional argument would be a second path and
    // is refused.
    if (parser.isSet(EntryOption) || parser.isSet(TypeOption) || parser.isSet(IdOption) ||
        !parser.positionalArguments().isEmpty()) {
        return Refused(QStringLiteral("--check takes one PATH and --format alone."));
    }
    CommandLineRequest request{CommandLineRequest::Mode::Check, parser.value(CheckOption), {}};
    // An absent --format reads as an empty string. It passes like "text" and leaves the request's
    // default format in place.
    const QString format = parser.value(FormatOption);
    if (format == QStringLiteral("json")) {
        request.Format = CheckFormat::Json;
    } else if (!format.isEmpty() && format != QStringLiteral("text")) {
        return Refused(QStringLiteral("--format is text or json, not \"%1\".").arg(format));
    }
    return request;
}

// Converts Qt's strings to the UTF-8 strings the console commands take, keeping their order.
std::vector<std::string> Utf8(const QStringList& texts) {
    std::vector<std::string> result;
    for (const QString& text : texts) {
        result.push_back(text.toStdString());
    }
    return result;
}

// Tells whether an option of --objects was given, whatever its value. ParseCommandLine uses it to
// refuse these options with --check and wherever --objects is missing.
bool ObjectsOptionsGiven(const QCommandLineParser& parser) {
    return std::any_of(ObjectsOnlyOptions.begin(), ObjectsOnlyOptions.end(),
                       [&parser](const QString* option) { return parser.isSet(*option); });
}

// --objects PATH with its options; `others` when another mode is asked for too.
CommandLineRequest ObjectsRequestOf(const QCommandLineParser& parser, bool others) {
    if (others) {
        return Refused(QStringLiteral("--objects cannot be given with another mode."));
    }
    // As with --check, the path is the option's value, which leaves no use for positional
    // arguments.
    if (!parser.positionalArguments().isEmpty()) {
        return Refused(QStringLiteral("--objects takes one PATH."));
    }
    CommandLineRequest request{CommandLineRequest::Mode::Objects, parser.value(ObjectsOption), {}};
    const QString format = parser.value(FormatOption);
    // The accepted words differ from those of --check, so each mode tests --format itself: "csv"
    // is refused there and "text" here.
    if (!format.isEmpty() && format != QStringLiteral("json") && format != QStringLiteral("csv")) {
        return Refused(QStringLiteral("--format is json or csv, not \"%1\".").arg(format));
    }
    // False both for "json" and for an absent option, which makes JSON the default.
    request.Csv = format == QStringLiteral("csv");
    request.Icons = parser.value(IconsOption);
    if (parser.isSet(LanguageOption)) {
        bool number = false;
        const int language = parser.value(LanguageOption).toInt(&number);
        // The range test also makes the narrowing below lossless, as 20 fits easily in eight bits.
        // A word such as "en" fails to parse and is refused with the same message.
        if (!number || language < 1 || language > 20) {
            return Refused(QStringLiteral("--language needs a code from 1 to 20, not \"%1\".")
                               .arg(parser.value(LanguageOption)));
        }
        request.Language = static_cast<std::uint8_t>(language);
    }
    request.NoCache = parser.isSet(NoCacheOption);
    return request;
}

// --thumbnail SIZE INPUT OUTPUT; `others` when another mode is asked for too.
CommandLineRequest ThumbnailRequestOf(const QCommandLineParser& parser, bool others) {
    if (others) {
        return Refused(QStringLiteral("--thumbnail cannot be given with another mode."));
    }
    const QStringList files = parser.positionalArguments();
    // Only the size is the option's value. "--thumbnail 256 a.iff a.png" leaves two positional
    // arguments, the input first and the output second.
    if (files.size() != 2) {
        return Refused(QStringLiteral("--thumbnail needs a SIZE, an INPUT and an OUTPUT."));
    }
    // toInt sets this to false for text that is no number; the size it returns is then 0.
    bool number = false;
    const int size = parser.value(ThumbnailOption).toInt(&number);
    // Thumbnails are asked for at 128, 256, 512 or 1024 pixels.
    if (!number || size < 1 || size > 4096) {
        return Refused(QStringLiteral("--thumbnail needs a SIZE from 1 to 4096, not \"%1\".")
                           .arg(parser.value(ThumbnailOption)));
    }
    CommandLineRequest request{CommandLineRequest::Mode::Thumbnail, files[0], {}};
    request.ThumbnailSize = size;
    request.Output = files[1];
    return request;
}

// Writes the text as UTF-8, whatever the locale.
void Print(std::ostream& out, const QString& text) {
    out << text.toStdString();
}

} // namespace

// Takes the words by value because it may remove the last one. The result is a request in all
// cases: a mode to run, or a refusal carrying its reason. Modes are tested from the most exclusive
// to the plain ones, and a line that names no mode ends as a Window request.
CommandLineRequest ParseCommandLine(QStringList arguments) {
    using Mode = CommandLineRequest::Mode;
    // Qt's parser knows no option whose value may be left out: a bare --list at the end
    // lists the file named before it.
    const bool listLast = arguments.size() > 1 && arguments.constLast() == "--" + ListOption &&
                          !arguments.contains(QStringLiteral("--"));
    // "chunkscope a.iff --list" loses its last word here, and a.iff stays as a positional
    // argument. When a "--" is present the word is left alone, because after it even "--list" is a
    // file name.
    if (listLast) {
        arguments.removeLast();
    }
    QCommandLineParser parser;
    DescribeOptions(parser);
    // parse reports a bad option through its return value; the parser's process would print the
    // error and end the program itself.
    if (!parser.parse(arguments)) {
        return Refused(parser.errorText());
    }
    // Help and version win over any mode given with them, but only on a line that parsed.
    if (parser.isSet(QStringLiteral("help"))) {
        return {Mode::Help, {}, {}};
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return {Mode::Version, {}, {}};
    }
    QStringList files = parser.positionalArguments();
    // The parser does not see a --list that was removed above, so both cases have to be joined
    // here.
    const bool list = listLast || parser.isSet(ListOption);
    const bool dump = parser.isSet(DumpOption);
    // Options such as --entry and --jobs count here too, since neither --objects nor --thumbnail
    // has a use for them.
    const bool otherModes = list || dump || parser.isSet(ExportOption) ||
                            parser.isSet(ExtractOption) || parser.isSet(EntryOption) ||
                            parser.isSet(JobsOption) || parser.isSet(FastOption);
    const bool catalogueModes = parser.isSet(ObjectsOption) || parser.isSet(ThumbnailOption);
    // The list of conflicts is written out instead of using otherModes: --entry is not another
    // mode, and CheckRequest refuses it with a message that fits better.
    if (parser.isSet(CheckOption)) {
        return CheckRequest(parser, list || dump || parser.isSet(ExportOption) ||
                                        parser.isSet(ExtractOption) || catalogueModes ||
                                        ObjectsOptionsGiven(parser));
    }
    if (parser.isSet(ObjectsOption)) {
        return ObjectsRequestOf(parser, otherModes || parser.isSet(ThumbnailOption));
    }
    // The two modes that take a format have returned by now, so --format is out of place with
    // whatever remains. The same reasoning holds for the --objects options tested next.
    if (parser.isSet(FormatOption)) {
        return Refused(QStringLiteral("--format goes with --check or --objects."));
    }
    if (ObjectsOptionsGiven(parser)) {
        return Refused(QStringLiteral("--icons, --language and --no-cache go with --objects."));
    }
    // Tested after the two checks above, so --thumbnail with --format or --icons gets their
    // message.
    if (parser.isSet(ThumbnailOption)) {
        return ThumbnailRequestOf(parser, otherModes);
    }
    if (parser.isSet(ExportOption)) {
        // Conflicts are refused before ExportRequest counts files, so the user hears of the clash
        // first and not of a missing file.
        if (list || dump) {
            return Refused(QStringLiteral("--list and --dump cannot be given with --export."));
        }
        if (parser.isSet(ExtractOption)) {
            return Refused(QStringLiteral("--export and --extract cannot be given together."));
        }
        return ExportRequest(parser, files);
    }
    // An export has returned already, so these options have nothing to act on in the modes below.
    if (parser.isSet(JobsOption) || parser.isSet(FastOption)) {
        return Refused(QStringLiteral("--jobs and --fast go with --export."));
    }
    if (parser.isSet(ExtractOption)) {
        return ExtractRequest(parser, list || dump);
    }
    if (list && dump) {
        return Refused(QStringLiteral("--list and --dump cannot be given together."));
    }
    // Export and extract are dealt with by now, so --list and --dump are the only modes left that
    // accept an entry.
    if (!dump && !list && parser.isSet(EntryOption)) {
        return Refused(
            QStringLiteral("--entry is given with --list, --dump, --export or --extract only."));
    }
    if (!dump && (parser.isSet(TypeOption) || parser.isSet(IdOption))) {
        return Refused(QStringLiteral("--type and --id go with --dump."));
    }
    // Puts the option's value in front of the positional arguments, so that the count below covers
    // both. Since --list and --dump together were refused above, the two options never both add a
    // file here.
    for (const QString& option : {ListOption, DumpOption}) {
        if (parser.isSet(option)) {
            files.prepend(parser.value(option));
        }
    }
    // "--list a.iff b.iff" arrives here with two files, one from the option and one positional,
    // and is refused. So are two files meant for the window.
    if (files.size() > 1) {
        return Refused(QStringLiteral("Only one FILE can be given."));
    }
    // Reached when a bare --list is the only word after the program's name: it was removed above
    // and no file is left.
    if (list && files.isEmpty()) {
        return Refused(QStringLiteral("--list needs a FILE."));
    }
    if (dump) {
        return DumpRequest(parser, files.value(0));
    }
    // value(0) gives an empty string for an empty list, so a start without arguments becomes a
    // Window request with no file.
    CommandLineRequest request{list ? Mode::List : Mode::Window, files.value(0), {}};
    // Empty for a Window request, as --entry without a mode was refused above.
    request.Entries = parser.values(EntryOption);
    return request;
}

// Runs one request to its end and returns the process exit code. Results go to `out` and messages
// to `errors`, so that results can be piped. The strings are converted to UTF-8 here, at the
// border to the commands that do not take Qt's types.
int RunConsoleRequest(const CommandLineRequest& request, std::ostream& out, std::ostream& errors) {
    using Mode = CommandLineRequest::Mode;
    switch (request.What) {
    case Mode::List:
        return ListPath(request.File.toStdString(), Utf8(request.Entries), out, errors);
    case Mode::Export:
        // Export gets no `out`, as its results are files. The last argument ties the progress
        // display to a terminal, so that a redirected error stream does not fill with it.
        return ExportFromCommandLine(request.Folder, request.Files, request.Entry, request.Export,
                                     errors, StandardErrorIsTerminal());
    case Mode::Dump:
        // The first braces hold the file and its optional entry, the second the chunk filter. An
        // empty entry name becomes nullopt, which means the file itself rather than an entry with
        // an empty name.
        return DumpFile(
            {request.File.toStdString(),
             request.Entry.isEmpty() ? std::nullopt : std::optional(request.Entry.toStdString())},
            {request.Type, request.Id}, out, errors);
    case Mode::Extract:
        return ExtractFromArchive(request.Folder, request.File.toStdString(), Utf8(request.Entries),
                                  out, errors);
    case Mode::Check:
        return CheckFromCommandLine(request.File.toStdString(), request.Format, out, errors,
                                    StandardErrorIsTerminal());
    case Mode::Objects:
        // With --no-cache the index path is left empty, and the default path is not even asked
        // for.
        return ListObjects(
            {.Path = request.File.toStdString(),
             .Csv = request.Csv,
             .IconsFolder = request.Icons,
             .Language = request.Language,
             .IndexPath = request.NoCache ? std::string() : DefaultCatalogueIndexPath()},
            out, errors);
    case Mode::Thumbnail:
        return WriteThumbnail(request.ThumbnailSize, request.File.toStdString(), request.Output,
                              errors);
    case Mode::Help:
        // Help that was asked for is a result, so it goes to `out` with code 0, unlike the same
        // text after a refusal.
        Print(out, UsageText());
        return 0;
    case Mode::Version:
        Print(out, QCoreApplication::applicationName() + ' ' +
                       QCoreApplication::applicationVersion() + '\n');
        return 0;
    case Mode::Usage:
    case Mode::Window: // not a console mode: told how to use the program, as a refused line is
        break;
    }
    // Reached only through the break above. The 2 sets a refused command line apart from the 1
    // that the list, extract and check commands return when they fail or find something.
    Print(errors, "chunkscope: " + request.Error + '\n' + UsageText());
    return 2;
}
