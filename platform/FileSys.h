#pragma once
// The file system as the program expects it from Windows, in four parts that each stand alone:
// case-insensitive paths and listings (FilePaths.h), text encodings and lines (TextEncodings.h),
// reading (FileReading.h), and every write, the commit that lands a run of writes whole, and the
// start-up recovery of one a kill cut short (FileCommit.h). Callers include this one header.
#include "FileCommit.h"
#include "FilePaths.h"
#include "FileReading.h"
#include "TextEncodings.h"
