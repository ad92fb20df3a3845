// Writing a project file: the values of each line in their fixed-point formats,
// GB2312, every line ended by CR LF.
#pragma once

#include "project_data.h"

#include <QByteArray>

// The bytes of the file. Throws ProjectFileError, naming the field, for a name
// GB2312 cannot hold, a count or list position outside its range, or a number
// that is not finite or larger than kProjectValueLimit.
QByteArray EncodeProject(const ProjectData& p);

// `x` as the file will hold it when written with `decimals` decimals.
FileReal FileValue(double x, int decimals);
