#include "start_timing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

long long microseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_usec;
}

// The line the benchmark reads: CPU time of the whole process since exec
// (every thread), the monotonic clock and the page faults so far, when the
// window was painted.
void reportShown() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("shown user_us=%lld sys_us=%lld monotonic_ns=%lld minor_faults=%ld\n",
                microseconds(usage.ru_utime), microseconds(usage.ru_stime),
                static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec, usage.ru_minflt);
    std::fflush(stdout);
}

class QuitWhenShown : public QObject {
  public:
    explicit QuitWhenShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window and its children are painted in one go after the first
        // paint event of the window; the timer runs once that is done.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                reportShown();
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

void QuitWhenShownIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("VARIMO_QUIT_WHEN_SHOWN"))
        new QuitWhenShown(window);
}
