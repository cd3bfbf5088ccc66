// Feeds arbitrary bytes to both program conversions: the first 456 as a received program, the
// whole input (padded) as an editor record read from a file. Whatever arrives, nothing is read
// outside the records and tables, decoded fields stay in range and what is not carried keeps
// its template.
#include "../sounddata/ProgramConvertRanges.h"
#include "ProgramConvert.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Y7300_COMB_PARAM synth;
    std::memset(&synth, 0, sizeof synth);
    std::memcpy(&synth, data, std::min(size, sizeof synth));
    COMB_PARAM received;
    cnv_paramall_y7300_2_y4460zov(&synth, &received);
    if (!program_convert_check::CheckReceivedRecord(received).empty())
        std::abort();

    COMB_PARAM editor;
    std::memset(&editor, 0, sizeof editor);
    std::memcpy(&editor, data, std::min(size, sizeof editor));
    Y7300_COMB_PARAM sent;
    cnv_paramall_y4460zov_2_y7300(&editor, &sent);
    if (!program_convert_check::CheckSentRecord(sent).empty())
        std::abort();
    cnv_paramall_y4460zov_2_y7300(&received, &sent);
    if (!program_convert_check::CheckSentRecord(sent).empty())
        std::abort();
    return 0;
}
