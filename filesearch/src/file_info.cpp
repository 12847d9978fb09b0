/*
 * Defines the record's constructors, assignment and destructor inside the exporting library.
 */
#include "rummage/file_info.h"

CFileInfo::CFileInfo() = default;
CFileInfo::CFileInfo(const CFileInfo& other) = default;
CFileInfo& CFileInfo::operator=(const CFileInfo& other) = default;
CFileInfo::~CFileInfo() = default;
