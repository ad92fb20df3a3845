// varimo-batch: designs project files from the command line, with no display.
#include "batch_options.h"
#include "batch_run.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <memory>
#include <thread>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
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
        std::fprintf(stderr, "varimo-batch: %s\n%s", cmd.error.toUtf8().constData(),
                     BatchUsageText().toUtf8().constData());
        return 2;
    case ParsedCommandLine::Action::Run:
        break;
    }

    // Sheets need fonts, hence a GUI application; the offscreen platform needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (!cmd.options.sheetDir.isEmpty()) {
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
