#pragma once
// Sequential text files in the current directory: the names (file_names.h),
// reading (text_reader.h), writing (text_writer.h) and the directory lock
// (directory_lock.h).
#include "runtime/directory_lock.h"
#include "runtime/file_names.h"
#include "runtime/text_reader.h"
#include "runtime/text_writer.h"
