#include "remembered_settings.h"

#include "io/output_file.h"
#include "main_window.h"
#include "sheet_ui/preview_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");
const QString kPreviewSizeKey = QStringLiteral("preview/size");
const QString kPreviewZoomKey = QStringLiteral("preview/zoom");
const QString kPreviewScaleKey = QStringLiteral("preview/scale");

QSpinBox* zoomSpin(const TForm7& form7) {
    return form7.findChild<QSpinBox*>(QStringLiteral("SpinEdit4"));
}

QComboBox* scaleBox(const TForm7& form7) {
    return form7.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("varimo.ini")),
                                       QSettings::IniFormat);
}

RecentProjects::RecentProjects(TForm1& form, QSettings& settings)
    : QObject(&form), form_(form), settings_(settings), menu_(new QMenu(&form)) {
    menu_->setObjectName(QStringLiteral("RecentMenu"));
    for (const QString& f : settings_.value(kRecentKey).toStringList())
        if (!f.isEmpty() && !files_.contains(f) && files_.size() < kMaxFiles)
            files_ << f;
    // Temporary files of ours a killed run left beside the projects it saved.
    QStringList folders;
    for (const QString& f : files_)
        if (const QString folder = QFileInfo(f).absolutePath(); !folders.contains(folder))
            folders << folder;
    for (const QString& folder : folders)
        RemoveStaleTemporaries(folder);
    if (auto* button = form.findChild<QPushButton*>(QStringLiteral("RecentButton"))) {
        QFont small = button->font();
        small.setPixelSize(11); // the five characters in the button's width
        button->setFont(small);
        // The list opens below the button (a menu button's arrow would cover the text).
        connect(button, &QPushButton::clicked, menu_,
                [this, button] { menu_->exec(button->mapToGlobal(QPoint(0, button->height()))); });
    }
    connect(&form, &TForm1::projectFileUsed, this, &RecentProjects::putFirst);
    showList();
}

void RecentProjects::putFirst(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    files_.removeAll(full);
    files_.prepend(full);
    while (files_.size() > kMaxFiles)
        files_.removeLast();
    settings_.setValue(kRecentKey, files_);
    showList();
}

void RecentProjects::open(const QString& path) {
    if (!QFileInfo::exists(path)) {
        files_.removeAll(path);
        settings_.setValue(kRecentKey, files_);
        showList();
        form_.reportError(QStringLiteral("文件“%1”已不存在，已从最近的文件中删去。").arg(path));
        return;
    }
    form_.openProjectFileAsked(path);
}

void RecentProjects::showList() {
    menu_->clear();
    for (int i = 0; i < files_.size(); ++i) {
        const QString path = files_[i];
        // "&1 name  folder": the digit chooses it from the keyboard.
        QAction* a = menu_->addAction(
            QStringLiteral("&%1 %2  (%3)")
                .arg(i + 1)
                .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).path())));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { open(path); });
    }
    if (auto* button = form_.findChild<QPushButton*>(QStringLiteral("RecentButton")))
        button->setEnabled(!files_.isEmpty());
}

void StorePreviewSettings(const TForm7& form7, QSettings& settings) {
    settings.setValue(kPreviewSizeKey, form7.size());
    if (QSpinBox* zoom = zoomSpin(form7))
        settings.setValue(kPreviewZoomKey, zoom->value());
    if (QComboBox* scale = scaleBox(form7); scale && ParseScaleDenom(scale->currentText()))
        settings.setValue(kPreviewScaleKey, scale->currentText().trimmed());
}

void RememberBetweenRuns(TForm1& form1, QSettings& settings) {
    const QString folder = settings.value(kFolderKey).toString();
    if (!folder.isEmpty() && QDir(folder).exists())
        form1.setProjectFolder(folder);
    new RecentProjects(form1, settings);
    QObject::connect(&form1, &TForm1::projectFileUsed, &form1, [&settings](const QString& path) {
        settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    });
}

void RememberBetweenRuns(TForm1& form1, TForm7& form7, QSettings& settings) {
    RememberBetweenRuns(form1, settings);
    RememberPreviewBetweenRuns(form7, settings);
}

void RememberPreviewBetweenRuns(TForm7& form7, QSettings& settings) {
    const QSize size = settings.value(kPreviewSizeKey).toSize();
    if (size.isValid())
        form7.resize(size);
    bool ok = false;
    const int zoom = settings.value(kPreviewZoomKey).toInt(&ok);
    if (QSpinBox* spin = zoomSpin(form7); spin && ok)
        spin->setValue(zoom); // the spin keeps it within its range
    const QString scale = settings.value(kPreviewScaleKey).toString();
    if (QComboBox* box = scaleBox(form7); box && ParseScaleDenom(scale))
        box->setEditText(scale);

    QObject::connect(&form7, &QDialog::finished, &form7,
                     [&form7, &settings] { StorePreviewSettings(form7, settings); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form7,
                     [&form7, &settings] { StorePreviewSettings(form7, settings); });
}
