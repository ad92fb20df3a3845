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
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    qtDefaultHandler = qInstallMessageHandler(quietQtMessages);
    // A file size limit (ulimit -f) then fails the write with its message
    // instead of killing the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText(argv[i]); // names keep their exact bytes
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

    // Sheets need fonts, hence a GUI application; the offscreen platform needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (!cmd.options.sheetDir.isEmpty() || !cmd.options.bookPath.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The application takes the locale from the environment; numbers in project
    // files and on the sheet are always written with a decimal point.
    std::setlocale(LC_NUMERIC, "C");

    return RunBatch(cmd.options, stdout, stderr);
}
