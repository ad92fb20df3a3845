// Reading a project file's bytes into its values, checking the whole file
// before anything is used: a damaged file gives a message with its line number.
#pragma once

#include "project_data.h"

#include <QByteArrayView>

#include <string>

enum class ProjectOutcome {
    Loaded,         // every line read; `data` holds the file's values
    NotProjectFile, // another first line: `message` says it is no project file
    Error,          // damaged or unreadable: `message` says what and where
};

struct ProjectReadResult {
    ProjectOutcome outcome = ProjectOutcome::Error;
    ProjectData data;
    std::string message; // UTF-8 Chinese, for the engineer
    int line = 0;        // 1-based line of the fault; 0 when it concerns the whole file
};

// Lines may end in CR LF, LF or CR. Bytes beyond kProjectFileMaxBytes are refused.
ProjectReadResult DecodeProject(QByteArrayView bytes);

// The first line every project file starts with, in GB2312.
QByteArray ProjectHeaderBytes();
