#include "window_layout.h"

#include <QEvent>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

class PagesGrowWithWindow : public QObject {
  public:
    explicit PagesGrowWithWindow(QWidget* window)
        : QObject(window), window_(window), designed_(window->size()) {
        window->setMinimumSize(designed_);
        for (const char* name : {"PageControl1", "StringGrid2"})
            if (auto* w = window->findChild<QWidget*>(QString::fromLatin1(name)))
                growing_.emplace_back(w, w->geometry());
        // The command column: the buttons that are direct children of the window.
        for (QPushButton* b : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            moving_.emplace_back(b, b->geometry());
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize) {
            const int dx = std::max(0, window_->width() - designed_.width());
            const int dy = std::max(0, window_->height() - designed_.height());
            for (const auto& [w, r] : growing_)
                w->resize(r.width() + dx, r.height() + dy);
            for (const auto& [w, r] : moving_)
                w->move(r.x() + dx, r.y());
        }
        return false;
    }

  private:
    QWidget* window_;
    QSize designed_;
    std::vector<std::pair<QWidget*, QRect>> growing_;
    std::vector<std::pair<QWidget*, QRect>> moving_;
};

} // namespace

void GrowPagesWithWindow(QWidget* mainWindow) {
    new PagesGrowWithWindow(mainWindow);
}
