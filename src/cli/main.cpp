// varimo-batch: designs project files from the command line, with no display.
#include "argument_names.h"
#include "batch_options.h"
#include "batch_run.h"
#include "message_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHashSeed>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include <malloc.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// The offscreen platform complains about a missing XDG_RUNTIME_DIR, which a batch
// run never uses; anything else Qt says still reaches standard error.
void quietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    // The PDF writer lists its fonts in hash order: a fixed seed gives the same
    // bytes from the same input in every run.
    QHashSeed::setDeterministicGlobalSeed();
    // Every sheet allocates and frees the same large buffers (font maps, deflate
    // windows); keeping them in the heap instead of mapping and unmapping them each
    // time saves about a fifth of the system time of a sheet.
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    qtDefaultHandler = qInstallMessageHandler(quietQtMessages);
    // A file size limit (ulimit -f) then fails the write with its message
    // instead of killing the run without a word.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    QStringList arguments;
#ifdef _WIN32
    // The JSON and messages are UTF-8 with LF line ends, as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    // Windows gives the command line in UTF-16; its argv holds a code page's
    // bytes, which lose what the code page lacks. Names travel as UTF-8.
    int wideCount = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
        for (int i = 0; i < wideCount; ++i)
            arguments << ArgumentText(QString::fromWCharArray(wide[i]).toUtf8().constData());
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText(argv[i]); // names keep their exact bytes
#endif
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const ParsedCommandLine cmd = ParseBatchCommandLine(arguments, cores);

    switch (cmd.action) {
    case ParsedCommandLine::Action::Help:
        std::fputs(BatchHelpText().toUtf8().constData(), stdout);
        return 0;
    case ParsedCommandLine::Action::Version:
        std::printf("varimo-batch %s\n", VARIMO_VERSION);
        return 0;
    case ParsedCommandLine::Action::UsageError:
        std::fprintf(stderr, "varimo-batch: %s\n%s",
                     EscapeControls(cmd.error.toStdString()).c_str(),
                     BatchUsageText().toUtf8().constData());
        return 2;
    case ParsedCommandLine::Action::Run:
        break;
    }

    // Sheets need fonts, hence a GUI application; the offscreen platform needs no
    // display. Windows has no offscreen plugin: the minimal one with Windows' own
    // fonts, which opens no window either. DXF drawings measure no font: without
    // a book they start no font database.
    std::unique_ptr<QCoreApplication> app;
    const bool fontSheets =
        !cmd.options.sheetDir.isEmpty() && cmd.options.sheetFormat != SheetFormat::Dxf;
    if (fontSheets || !cmd.options.bookPath.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef _WIN32
            qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The application takes the locale from the environment; numbers in project
    // files and on the sheet are always written with a decimal point.
    std::setlocale(LC_NUMERIC, "C");

    return RunBatch(cmd.options, stdout, stderr);
}
