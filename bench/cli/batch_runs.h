// What the batch benchmarks share: the load table of two load sets a row, and
// varimo-batch run whole as a child process with its own usage (wait4: that
// child's alone, not the largest of all children so far).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// `rows` rows of two load sets, axial forces from 1500 to 2500 kN (a few dozen
// footing types).
inline QByteArray TwoLoadSetTable(int rows) {
    QByteArray text = "name,F1,Mx1,My1,Qx1,Qy1,F2,Mx2,My2\n";
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("J-%1,%2,100,100,22,-34,%3,-50,20\n")
                    .arg(i + 1)
                    .arg(1500 + (i * 37) % 1000)
                    .arg(1200 + (i * 53) % 800)
                    .toUtf8();
    return text;
}

inline double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// `exe --loads TABLE --template defaults.FDN OPTION OUTPUT --quiet`; nothing
// when it could not start or did not finish with status 0.
inline std::optional<rusage> RunBatchOnTable(const char* exe, const QString& table,
                                             const char* option, const QString& output) {
    std::vector<std::string> args = {exe,
                                     "--loads",
                                     table.toStdString(),
                                     "--template",
                                     VARIMO_IO_FIXTURES "/defaults.FDN",
                                     option,
                                     output.toStdString(),
                                     "--quiet"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage;
}
