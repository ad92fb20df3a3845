// What the program remembers between runs in the user's settings (QSettings):
// the last eight project files ("最近的文件"), the folder of the last one, and
// the preview window's size, zoom and drawing scale.
#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QMenu;
class QSettings;
class TForm1;
class TForm7;

// The user's settings file, varimo.ini in the application's configuration
// folder (QStandardPaths::AppConfigLocation).
std::unique_ptr<QSettings> OpenUserSettings();

// The list behind the main window's "最近的文件" button: newest first, at most
// eight, each file once. Choosing an entry opens it as 打开 does (asking about
// unsaved changes first); an entry whose file is gone is dropped.
class RecentProjects : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxFiles = 8;

    RecentProjects(TForm1& form, QSettings& settings);

    const QStringList& files() const { return files_; }
    QMenu* menu() const { return menu_; }

  public slots:
    // A file opened or saved goes to the top of the list.
    void putFirst(const QString& path);

  private:
    void open(const QString& path);
    void showList();

    TForm1& form_;
    QSettings& settings_;
    QStringList files_;
    QMenu* menu_;
};

// Restores what the last run left (the folder of the dialogs, the recent
// files, the preview's size, zoom and scale) and keeps it up to date: the
// folder and the list when a file is opened or saved, the preview when it is
// closed and when the program ends. `settings` must outlive both windows.
void RememberBetweenRuns(TForm1& form1, TForm7& form7, QSettings& settings);
// The same in two halves, for a preview built later than the main window:
// the main window's part at the start, the preview's when it is built.
void RememberBetweenRuns(TForm1& form1, QSettings& settings);
void RememberPreviewBetweenRuns(TForm7& form7, QSettings& settings);

// The preview's size, zoom and scale into the settings.
void StorePreviewSettings(const TForm7& form7, QSettings& settings);
