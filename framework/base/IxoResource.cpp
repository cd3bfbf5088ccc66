/*
 * Finds the resource folder anew on each call: an environment override, then two places relative
 * to the running executable, then a path fixed at build time.
 */
#include "IxoResource.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string IxoResourceDir() {
    // An empty variable counts as unset; a set one is used without checking that the folder
    // exists.
    if (const char* env = std::getenv("Q7EDITOR_RESOURCES"); env && *env)
        return fs::path(env).lexically_normal().string();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec))
            return beside.string();
        // Installed: <prefix>/bin/q7editor with <prefix>/share/q7editor/resources.
        fs::path installed = exe.parent_path().parent_path() / "share" / "q7editor" / "resources";
        if (fs::is_directory(installed, ec))
            return installed.string();
    }
    return Q7_SOURCE_RESOURCES_DIR;
}

std::string IxoResourcePath(const std::string& name) {
    return IxoResourceDir() + "/" + name;
}
