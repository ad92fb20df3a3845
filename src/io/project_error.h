// The error a project-file command reports: a file that cannot be read or
// written, or a footing that cannot be stored. Messages are UTF-8 Chinese.
#pragma once

#include "model/design_error.h"

class ProjectFileError : public DesignError {
  public:
    using DesignError::DesignError;
};
