/*
 * The lines go into one static list, so the sink needs no captured object. A new capture empties
 * it, and destroying any capture removes the sink.
 */
#pragma once
// Collects the lines LogPrintf writes while alive.
#include "CommonUtil.h"

#include <string>
#include <vector>

class LogCapture {
public:
    LogCapture() {
        Lines().clear();
        SetLogPrintfSink([](const char* text) { Lines().push_back(text); });
    }
    ~LogCapture() { SetLogPrintfSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> s_lines;
        return s_lines;
    }
};
