#pragma once
// Folders of the library and of the host executable, and file-name helpers.
// Paths are UTF-8, as the operating system takes them; folders end in '/'.
#include <string>

namespace kvp {

// Folder of the library file itself, ending in '/'. Works while the library
// is being loaded.
std::string ModuleFolder();
// Full path of the library file.
std::string ModuleFilePath();
// Folder of the running executable, ending in '/'.
std::string ExecutableFolder();

// Test hook: redirects both folders (each must end in '/'); empty strings
// restore the real folders. Not exported.
void OverrideFolders(const std::string& moduleFolder, const std::string& executableFolder);

// True for a bare file name: not empty, no '/' or '\\', not "." or "..".
bool IsBareFileName(const std::string& name);

// The folder part of a path up to and including its last '/' or '\\';
// empty when there is none.
std::string FolderOf(const std::string& path);

}  // namespace kvp
