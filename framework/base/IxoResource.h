#pragma once
#include <string>

/// The folder that holds the program's resources (images, default data, interface files):
/// the one named by Q7EDITOR_RESOURCES when set, else "resources" beside the executable when it
/// exists, else the source tree's resources folder. No trailing slash.
std::string IxoResourceDir();

/// Full path of the resource with the given file name (for example "InitProgram.q7p" or
/// "main/MenuBarMain.ui"). The file need not exist.
std::string IxoResourcePath(const std::string& name);
