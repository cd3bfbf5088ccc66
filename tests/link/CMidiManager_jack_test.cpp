// The MIDI manager over a real JACK server against the synthesizer double: the bytes of every
// transfer on the wire, its result, and every fault ending in its error text.
#include "CAlert.h"
#include "CBank.h"
#include "CBankList.h"
#include "CFormantRec.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CLogManager.h"
#include "CMidiManager.h"
#include "CMidiMonitorText.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgressDialog.h"
#include "CSynthDouble.h"
#include "ParamFuncProg.h"
#include "ProgramConvert.h"
#include "SGlobal.h"
#include "SynthLink.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kWaitMs = kGenerousWaitMs; // bound for anything that should happen
constexpr unsigned kShortMs = 300;       // reply time-out where no reply is meant to come (the
                                         // inquiry, which is answered, keeps a long one)

Bytes Pack(const Bytes& in) {
    // Builds the expected wire form on its own, independent of the tested packer. Seven bytes
    // become eight: first a byte with their top bits, bit k for byte k, then the low seven bits of
    // each. For example 81 02 becomes 01 01 02.
    Bytes out;
    for (size_t g = 0; g < in.size(); g += 7) {
        // The last group may be short and then still costs its extra byte: 456 bytes are 65 full
        // groups and one single byte, so 65 * 8 + 2 = 522 on the wire.
        const size_t n = std::min<size_t>(7, in.size() - g);
        uint8_t high = 0;
        for (size_t k = 0; k < n; ++k)
            high |= static_cast<uint8_t>((in[g + k] >> 7) << k);
        out.push_back(high);
        for (size_t k = 0; k < n; ++k)
            out.push_back(in[g + k] & 0x7F);
    }
    return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
    // The first argument is a copy, so a caller can join header, payload and end byte in nested
    // calls without changing its own data.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Record(const CProgram& p, size_t n = 456) {
    // Copies the raw bytes of the record, so two programs can be compared with ==. The default of
    // 456 is what the test conversion carries; the sibling's dump is compared over 1790.
    const auto* b = reinterpret_cast<const uint8_t*>(p.GetParam());
    return Bytes(b, b + n);
}

// Joins the parts of a transfer: link holds the double, the manager and the locks, pump runs test
// work on the main thread while a transfer waits, and alerts collects the texts that would
// otherwise open a window. Callbacks from the double hand main-thread work over through
// OnMainThread.
class MidiManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The double comes first, as the manager made below must find its ports to be enabled.
        ASSERT_TRUE(link.OpenDouble());
        g_sGlobal.m_pLogManager = &log;
        // The globals outlive a test, so the state the transfers read and write starts from known
        // values here.
        g_sGlobal.m_bEnableDumpToBrenix = false;
        g_sGlobal.m_sCurrentProgramInfo = {false, 0, -1, nullptr};
        g_sGlobal.m_pCurrentProgram = nullptr;
        MakeManager();
        ASSERT_TRUE(manager->IsMidiEnabled());
        // A tick each millisecond makes pending work run soon after the transfer lets events run,
        // while the test itself is still inside the transfer call.
        QObject::connect(&pump, &QTimer::timeout, [this] { RunPending(); });
        pump.start(1);
        // Answers an alert with 0 at once and keeps heading and text in one string, which the
        // tests compare.
        CAlert::SetResponder([this](const CAlert::Request& r) {
            alerts.push_back(r.heading + " | " + r.text);
            return 0;
        });
    }
    void TearDown() override {
        // The callbacks go first because they capture the fixture or locals of the test. The link
        // is closed before the globals are reset, since the manager uses the log and the monitor
        // pointer kept there.
        pump.stop();
        CAlert::SetResponder(nullptr);
        synth.SetOnMessage(nullptr);
        link.Close();
        g_sGlobal = SGlobal{};
    }

    void MakeManager() {
        // The three reply times start out long, so a slow machine does not turn a good transfer
        // into a time-out. Tests that want a time-out shorten them afterwards. This is also called
        // by the test that replaces the manager.
        ASSERT_TRUE(link.OpenManager([](CMidiManager& m) {
            m.SetReplyTimeouts(kWaitMs, kWaitMs, kWaitMs);
            // The program conversion is tested on its own; here the record's first 456 bytes
            // travel as they are, so that the framing shows.
            m.SetProgramConversion(
                [](CProgram& p, uint8_t* r) { std::memcpy(r, p.GetParam(), 456); },
                [](CProgram& p, const uint8_t* r) { std::memcpy(p.GetParam(), r, 456); });
        }));
    }
    std::string LastLog(int age = 0) {
        char line[256];
        // An age of 0 is the newest line and 1 the one before it. A line that does not exist gives
        // an empty text, so a comparison fails instead of reading an unset buffer.
        if (!log.GetLog(line, sizeof line, age))
            return "";
        const std::string s = line;
        // The time takes eight characters and two blanks follow, hence the ten that are cut. It
        // changes from run to run and could not be compared.
        return s.size() > 10 ? s.substr(10) : s; // after "hh:mm:ss  "
    }
    // The double's messages without the inquiries.
    std::vector<Bytes> Heard() const { return link.Heard(); }
    // The monitor window comes and goes under its semaphore, as the shell's does.
    void SetMonitor(CMidiMonitorText* window) {
        // Holding the semaphore keeps the receive thread from using the pointer during the change.
        // A test passes null before its local monitor goes out of scope.
        ASSERT_EQ(monitorLock.Wait(), CIxoSemaphore::kWaitTaken);
        g_sGlobal.m_pMidiMonitorWindow = window;
        monitorLock.Signal();
    }
    // What the monitor shows of the input; the receive thread writes it under the semaphore.
    std::string MonitorIn(const CMidiMonitorText& window) {
        // The text is copied while the semaphore is held; a pointer into the window could change
        // under the reader once it is let go.
        if (monitorLock.Wait() != CIxoSemaphore::kWaitTaken)
            return "";
        std::string text = window.GetMidiInText();
        monitorLock.Signal();
        return text;
    }
    // Runs fn on the main thread the next time the transfer lets events run. The work is
    // handed over under a lock of ours, which the thread sanitizer sees (Qt's queue it cannot).
    void OnMainThread(std::function<void()> fn) {
        std::lock_guard<std::mutex> g(pendingLock);
        pending.push_back(std::move(fn));
    }
    void RunPending() {
        std::vector<std::function<void()>> work;
        {
            // The list is swapped out under the lock and run after it is released. Work may
            // therefore queue more work, or start a transfer that runs events and comes back here,
            // without blocking on the lock.
            std::lock_guard<std::mutex> g(pendingLock);
            work.swap(pending);
        }
        for (auto& fn : work)
            fn();
    }

    SynthLink link;
    // The references below are names for parts of link, so link has to be declared before them.
    CSynthDouble& synth = link.synth;
    CIxoSemaphore& progressLock = link.progressLock;
    CIxoSemaphore& monitorLock = link.monitorLock;
    CLogManager log;
    std::unique_ptr<CMidiManager>& manager = link.manager;
    std::vector<std::string> alerts;
    std::mutex pendingLock;
    std::vector<std::function<void()>> pending;
    QTimer pump; // runs the pending work whenever events run
};

TEST_F(MidiManagerTest, DeviceInquiryLearnsTheChannelAndTheDevice) {
    // The channel comes back in the inquiry's reply: the manager has not been told about 9 in any
    // other way.
    synth.SetChannel(9);
    ASSERT_TRUE(manager->DeviceInquiry());
    EXPECT_EQ(manager->GetChannel(), 9);
    EXPECT_EQ(manager->GetConnectedDevice(), CMidiManager::kDeviceQ7);
    // The same double with another family number is taken for the sibling instead.
    synth.SetFamily(0x72);
    ASSERT_TRUE(manager->DeviceInquiry());
    EXPECT_EQ(manager->GetConnectedDevice(), CMidiManager::kDeviceSibling);
    // Messages() keeps the inquiries that Heard() leaves out, so this shows one on the wire per
    // call.
    EXPECT_EQ(synth.Messages(), (std::vector<Bytes>{kInquiry, kInquiry}));
}

TEST_F(MidiManagerTest, ReceiveProgramFromTheEditBufferAndByNumber) {
    synth.SetChannel(5);
    // Number -1 stands for the edit buffer in the double. Its name is changed so that it cannot be
    // mistaken for a numbered program.
    Bytes edit = synth.Program(-1);
    std::memcpy(edit.data(), "EDITBUF!", 8);
    synth.SetProgram(-1, edit);
    CProgram program;
    // The index 17 is arbitrary; it must come out again in the global program info after the
    // transfer.
    tagCurrentProgramInfo info{true, 3, 17, nullptr};
    ASSERT_TRUE(manager->ReceiveProgramFromCurrent(info, &program)) << manager->m_sLastError;
    EXPECT_EQ(Record(program), edit);
    EXPECT_STREQ(program.m_sData.m_szListName, "EDITBUF!");
    EXPECT_EQ(LastLog(), "Receive program succeeded : \"EDITBUF!\"");
    EXPECT_TRUE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);
    EXPECT_EQ(g_sGlobal.m_sCurrentProgramInfo.m_iIndex, 17);
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &program);

    // With a number the manager sends a different request, and the log line names the number as
    // well.
    ASSERT_TRUE(manager->ReceiveProgram(&program, 100)) << manager->m_sLastError;
    EXPECT_EQ(Record(program), synth.Program(100));
    EXPECT_EQ(LastLog(), "Receive program succeeded : [100] \"" +
                             std::string(program.m_sData.m_szListName) + "\"");
    // The third byte is 0x30 plus the learned channel 5. In the second request program 100 follows
    // as 64 00, its low seven bits first.
    EXPECT_EQ(Heard(), (std::vector<Bytes>{{0xF0, 0x42, 0x35, 0x7D, 0x10, 0xF7},
                                           {0xF0, 0x42, 0x35, 0x7D, 0x1C, 0x64, 0x00, 0xF7}}));
}

TEST_F(MidiManagerTest, SendProgramToTheEditBufferAndToANumber) {
    CProgram program;
    // The name goes both into the record that travels and into the list name, which the log line
    // quotes.
    std::memcpy(program.GetParam(), "SENDME!!", 8);
    std::strcpy(program.m_sData.m_szListName, "SENDME!!");
    // A target of -1 is the edit buffer. It uses function 40 without a number and is logged as
    // "Transmit", while a numbered target uses 4C and is logged as "Write".
    ASSERT_TRUE(manager->SendProgram(&program, -1)) << manager->m_sLastError;
    EXPECT_EQ(synth.Program(-1), Record(program));
    EXPECT_EQ(LastLog(), "Transmit program succeeded. : \"SENDME!!\"");
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &program);
    ASSERT_TRUE(manager->SendProgram(&program, 127)) << manager->m_sLastError;
    EXPECT_EQ(synth.Program(127), Record(program));
    EXPECT_EQ(LastLog(), "Write program succeeded. : \"SENDME!!\"");
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    // The whole message is compared, so the header, the packing and the single end byte are all
    // covered.
    EXPECT_EQ(heard[0],
              Concat(Concat({0xF0, 0x42, 0x30, 0x7D, 0x40}, Pack(Record(program))), {0xF7}));
    EXPECT_EQ(
        heard[1],
        Concat(Concat({0xF0, 0x42, 0x30, 0x7D, 0x4C, 0x7F, 0x00}, Pack(Record(program))), {0xF7}));
}

TEST_F(MidiManagerTest, ProgramsTravelInTheSynthesizersOwnRecord) {
    // Without the fixture's plain copy functions the manager falls back on its own conversion, as
    // the comparison at the end shows.
    manager->SetProgramConversion(nullptr, nullptr);
    // Starts from the template record, so that the conversion gets sensible values, and changes
    // the first eight bytes, which hold the name.
    Bytes own(reinterpret_cast<const uint8_t*>(&y7300_InitCombData_tbl),
              reinterpret_cast<const uint8_t*>(&y7300_InitCombData_tbl) + 456);
    std::memcpy(own.data(), "OWNREC01", 8);
    synth.SetProgram(20, own);
    CProgram program;
    ASSERT_TRUE(manager->ReceiveProgram(&program, 20)) << manager->m_sLastError;
    EXPECT_STREQ(program.m_sData.m_szListName, "OWNREC01");
    ASSERT_TRUE(manager->SendProgram(&program, 21)) << manager->m_sLastError;
    // The expected bytes are made from the received program itself, so the send must go through
    // the same conversion.
    Y7300_COMB_PARAM expected;
    program.ConvertToY7300Structure(&expected);
    EXPECT_EQ(synth.Program(21), Bytes(Y7300Bytes(&expected), Y7300Bytes(&expected) + 456));
}

TEST_F(MidiManagerTest, IllegalProgramNumbersFailWithoutAnInquiry) {
    CProgram program;
    // The nearest values outside the legal range, which runs from -1 for the edit buffer to 127.
    for (int number : {128, -2}) {
        EXPECT_FALSE(manager->SendProgram(&program, number));
        EXPECT_STREQ(manager->m_sLastError, "Write Program failed : Illegal target number...");
    }
    // Messages() would show an inquiry too, so an empty list means that the number is checked
    // before anything is sent.
    EXPECT_TRUE(synth.Messages().empty());
}

TEST_F(MidiManagerTest, ReceiveAllProgramsCancelledDuringProgram40KeepsWhatCame) {
    CBank bank;
    bank.ChangeBankType(kBankTypeProgram);
    // Kept to show that program 41, the first one after the cancel, is not written.
    const Bytes untouched = Record(bank.GetProgramList()->m_aProgram[41]);
    // The double reports the request for item 40, and the cancel command is then sent from the
    // main thread, where the dialog lives. The reply to 40 is still on its way and has to be kept.
    synth.SetOnMessage([this](const Bytes&, int item) {
        if (item == 40)
            OnMainThread([this] { manager->GetProgressDialog()->SendCommand(501); });
    });
    // A cancelled receive counts as a success; that it stopped early is told by the log and the
    // alert.
    ASSERT_TRUE(manager->ReceiveAllProgram(&bank)) << manager->m_sLastError;
    for (int n = 0; n <= 40; ++n)
        ASSERT_EQ(Record(bank.GetProgramList()->m_aProgram[n]), synth.Program(n)) << n;
    EXPECT_EQ(Record(bank.GetProgramList()->m_aProgram[41]), untouched);
    // Requests 0 to 40 went out and none after them.
    EXPECT_EQ(Heard().size(), 41u);
    EXPECT_EQ(LastLog(), "Receive all programs canceled.");
    EXPECT_EQ(alerts, std::vector<std::string>{"Receive All Programs | Receive all programs "
                                               "canceled."});
    EXPECT_EQ(manager->GetProgressDialog(), nullptr);
}

TEST_F(MidiManagerTest, GlobalDataBothWays) {
    CGlobal global;
    ASSERT_TRUE(manager->ReceiveGlobal(&global)) << manager->m_sLastError;
    // The global data is 80 bytes and is taken over without conversion.
    EXPECT_EQ(Bytes(global.m_sData.m_aucData, global.m_sData.m_aucData + 80), synth.Global());
    EXPECT_EQ(LastLog(), "Receive global data succeeded.");
    global.m_sData.m_aucData[0] = 0x11;
    ASSERT_TRUE(manager->SendGlobal(&global)) << manager->m_sLastError;
    EXPECT_EQ(synth.Global()[0], 0x11);
    EXPECT_EQ(LastLog(), "Write global data succeeded.");
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x0E, 0xF7}));
    // The 80 bytes pack into 11 groups of eight and one of four, 92 in all. Five header bytes and
    // the end byte make 98.
    EXPECT_EQ(heard[1].size(), 98u);
}

TEST_F(MidiManagerTest, FormantMotionsOneAndAll) {
    // A frame is 16 bytes, so 750 frames take 12000, and index 11999 below is the last byte.
    synth.SetFormantMotion(-1, 750, Bytes(12000, 0x55));
    CFormantRec current;
    ASSERT_TRUE(manager->ReceiveFormantRecFromCurrent(&current)) << manager->m_sLastError;
    EXPECT_EQ(current.GetDataSize(), 750);
    EXPECT_EQ(current.GetData()[11999], 0x55);
    EXPECT_EQ(LastLog(), "Receive current formant motion data succeeded.");

    CBank bank;
    bank.ChangeBankType(kBankTypeFormantRec);
    ASSERT_TRUE(manager->ReceiveAllFormantRec(&bank, false)) << manager->m_sLastError;
    for (int n = 0; n < 16; ++n) {
        // The motions differ in length, so the frame count is checked before it is used to copy 16
        // bytes per frame.
        const CFormantRec& m = bank.GetFormantRecList()->m_aFormantRec[n];
        ASSERT_EQ(m.GetDataSize(), synth.FormantFrames(n));
        EXPECT_EQ(Bytes(m.GetData(), m.GetData() + 16 * m.GetDataSize()), synth.FormantMotion(n));
    }
    EXPECT_EQ(LastLog(), "Receive all formant motion succeeded.");
    EXPECT_TRUE(alerts.empty()); // asked not to show the alert

    // One byte is changed after the receive, so that finding it in the double proves the write and
    // not the old contents.
    bank.GetFormantRecList()->m_aFormantRec[3].GetData()[0] = 0x7A;
    // Drops the requests of the receive, leaving the sixteen dumps to be counted.
    synth.ClearMessages();
    ASSERT_TRUE(manager->WriteAllFormantRec(&bank, true)) << manager->m_sLastError;
    EXPECT_EQ(synth.FormantMotion(3)[0], 0x7A);
    EXPECT_EQ(alerts, std::vector<std::string>{
                          "Write All Formant Motion Data | Write all formant motion succeeded."});
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 16u);
    // The nine bytes before the payload: 0F is the number of the last motion and the 10 after it
    // starts its count of 16 frames.
    EXPECT_EQ(Bytes(heard[15].begin(), heard[15].begin() + 9),
              (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x48, 0x0F, 0x10, 0x00, 0x00}));

    // Index 5 is the position the manager must record for the current motion; the data comes from
    // the motion passed in.
    tagCurrentProgramInfo info{true, 2, 5, nullptr};
    ASSERT_TRUE(manager->TransmitFormantRecToCurrent(info, &current)) << manager->m_sLastError;
    EXPECT_EQ(synth.FormantFrames(-1), 750);
    // 12000 bytes pack into 1714 full groups and one of three bytes, 13715 in all. With nine
    // header bytes and the end byte that is 13725.
    EXPECT_EQ(Heard().back().size(), 13725u);
    EXPECT_EQ(LastLog(), "Transmit current formant motion data succeeded.");
    EXPECT_EQ(g_sGlobal.m_pCurrentFormantRec, &current);
    EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 5);
}

TEST_F(MidiManagerTest, AllDataBothWays) {
    CBankList library;
    library.MakeNewLibrary();
    ASSERT_TRUE(manager->ReceiveAllData(&library)) << manager->m_sLastError;
    // One request per item: 128 programs, one global dump and 16 motions.
    EXPECT_EQ(Heard().size(), 145u);
    EXPECT_EQ(Record(library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[127]),
              synth.Program(127));
    EXPECT_EQ(library.GetBank(kBankTypeGlobal)->GetGlobal()->m_sData.m_aucData[79],
              synth.Global()[79]);
    EXPECT_EQ(LastLog(), "Receive all data succeeded.");
    synth.ClearMessages();
    ASSERT_TRUE(manager->WriteAllData(&library)) << manager->m_sLastError;
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 145u);
    // The programs take messages 0 to 127, so 128 is the global dump, function 51. The motions
    // come after it.
    EXPECT_EQ(heard[128][4], 0x51);
    EXPECT_EQ(LastLog(), "Write all data succeeded.");
}

TEST_F(MidiManagerTest, AllDataFromALibraryWithoutGlobalBankKeepsThePrograms) {
    CBankList library;
    // The program bank comes first in the transfer, so the missing global bank is noticed only
    // after 128 items have arrived.
    library.AddBank(kBankTypeProgram);
    library.AddBank(kBankTypeFormantRec);
    EXPECT_FALSE(manager->ReceiveAllData(&library));
    EXPECT_STREQ(manager->m_sLastError, "Receive All Data failed : Failed to get bank.");
    // Nothing was asked for after the programs, and those already received stay in the library.
    EXPECT_EQ(Heard().size(), 128u);
    EXPECT_EQ(Record(library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[127]),
              synth.Program(127));
}

TEST_F(MidiManagerTest, ParameterChangesForTheMappingExamples) {
    // A parameter change has no result to check, so the device is made known beforehand and the
    // wire is examined afterwards.
    ASSERT_TRUE(manager->DeviceInquiry());
    // Editor addresses and values differ from those on the wire, and two of the six edits send
    // nothing. Values travel as 14 bits, low half first: 4F 7F is 79 + 127 * 128 = 16335, which is
    // 16384 - 49 and so stands for -49; 7F 7F is -1.
    const struct {
        int row, index, value;
    } edits[] = {{0, 3, 65}, {0, 8, 65}, {83, 1, 3}, {113, 5, -99}, {48, 0, 1}, {130, 7, 4}};
    for (auto& e : edits)
        manager->SendParameterChange(e.row, e.index, e.value);
    manager->AllNoteOff();
    // Five is the inquiry plus the four changes; the note-off messages are kept in the double's
    // separate short list.
    ASSERT_TRUE(synth.WaitForMessages(5, kWaitMs));
    EXPECT_EQ(Heard(), (std::vector<Bytes>{
                           {0xF0, 0x42, 0x30, 0x7D, 0x41, 0, 0, 3, 0, 65, 0, 0xF7},
                           {0xF0, 0x42, 0x30, 0x7D, 0x41, 66, 0, 1, 0, 0x7F, 0x7F, 0xF7},
                           {0xF0, 0x42, 0x30, 0x7D, 0x41, 97, 0, 5, 0, 0x4F, 0x7F, 0xF7},
                           {0xF0, 0x42, 0x30, 0x7D, 0x41, 36, 0, 2, 0, 4, 0, 0xF7},
                       }));
    // Controller 7B with value 0 is "all notes off", expected once on each of the 16 channels in
    // rising order.
    std::vector<Bytes> notesOff;
    for (int c = 0; c < 16; ++c)
        notesOff.push_back({static_cast<uint8_t>(0xB0 | c), 0x7B, 0x00});
    // A thousand messages never arrive, so the call serves as a wait of about 10 ms. The loop ends
    // when all sixteen are in, or after about a second.
    for (int i = 0; i < 100 && synth.ShortMessages().size() < 16; ++i)
        synth.WaitForMessages(1000, 10);
    EXPECT_EQ(synth.ShortMessages(), notesOff);
}

TEST_F(MidiManagerTest, MonitorEchoesWhatGoesOutAndComesIn) {
    CMidiMonitorText monitor;
    SetMonitor(&monitor);
    CGlobal global;
    ASSERT_TRUE(manager->ReceiveGlobal(&global));
    // The output text holds just the data request, although an inquiry goes out before it.
    EXPECT_STREQ(monitor.GetMidiOutText(), "F0 42 30 7D 0E F7 ");
    // Fifteen characters are five bytes of two digits and a blank each, which is the header of the
    // reply.
    EXPECT_EQ(MonitorIn(monitor).substr(0, 15), "F0 42 30 7D 51 ");
    // The monitor is a local object, so the receive thread must lose sight of it before the test
    // returns.
    SetMonitor(nullptr);
}

TEST_F(MidiManagerTest, TheSiblingWithoutPermissionIsRefusedEverywhere) {
    synth.SetFamily(0x72);
    CProgram program;
    CGlobal global;
    // A transfer is refused after the inquiry has told the devices apart, and the text names the
    // transfer that was asked for.
    EXPECT_FALSE(manager->SendProgram(&program, 0));
    EXPECT_STREQ(manager->m_sLastError, "Write Program failed : Connected device is not Q7.");
    EXPECT_FALSE(manager->ReceiveGlobal(&global));
    EXPECT_STREQ(manager->m_sLastError, "Receive Global Data failed : Connected device is not Q7.");
    // This call returns nothing; that it was refused shows in Heard() staying empty.
    manager->SendParameterChange(0, 3, 65);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(MidiManagerTest, TheSiblingWithPermissionGetsProgramsAndMotionsOnly) {
    synth.SetFamily(0x72);
    // The permission lets programs and motions through to the sibling, but global data and
    // receiving programs stay refused.
    g_sGlobal.m_bEnableDumpToBrenix = true;
    CProgram program;
    ASSERT_TRUE(manager->SendProgram(&program, 4)) << manager->m_sLastError;
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    // The sibling gets 1790 bytes: 255 full groups and one of five bytes, 2046 in all. Seven
    // header bytes and the end byte make 2054.
    EXPECT_EQ(heard[0].size(), 2054u);
    EXPECT_EQ(heard[0][3], 0x72);
    EXPECT_EQ(synth.Program(4), Record(program, 1790));
    CGlobal global;
    EXPECT_FALSE(manager->SendGlobal(&global));
    EXPECT_STREQ(manager->m_sLastError, "Write Global Data failed : Connected device is not Q7.");
    EXPECT_FALSE(manager->ReceiveProgram(&program, 0));
    EXPECT_STREQ(manager->m_sLastError, "Receive Program failed : Connected device is not Q7.");

    CBankList library;
    library.MakeNewLibrary();
    synth.ClearMessages();
    ASSERT_TRUE(manager->WriteAllData(&library)) << manager->m_sLastError;
    heard = Heard();
    // Without the global dump there are 128 programs and 16 motions, so message 128 is now the
    // first motion, function 48.
    ASSERT_EQ(heard.size(), 144u); // no global data
    EXPECT_EQ(heard[128][4], 0x48);
    EXPECT_EQ(heard[128][3], 0x72);
}

TEST_F(MidiManagerTest, SendProgramToCurrentFollowsWithItsMotionInsideTheTransfer) {
    CBankList library;
    library.MakeNewLibrary();
    CProgram& program = library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[2];
    // The parameter engine writes to whichever record is its target, so the program is made the
    // target before the edits. The three edits make the program play motion 6 of the library.
    SetTargetParam(program.GetParam());
    set_func_prog(80, 0, 1);
    set_func_prog(80, 5, 1);
    set_func_prog(83, 24, 6);
    // Confirms that the engine took the motion number; otherwise the rest of the test would look
    // at the wrong motion.
    ASSERT_EQ(get_func_prog(83, 24), 6);
    SetTargetParam(nullptr);
    CFormantRec& motion =
        library.GetBank(kBankTypeFormantRec)->GetFormantRecList()->m_aFormantRec[6];
    motion.SetDataSize(3);
    motion.GetData()[0] = 0x42;
    int progressFreeDuringMotion = -1;
    // When the motion dump, function 43, arrives, this tries to take the progress lock without
    // waiting. WaitWithNoMessage gives 0 when it succeeds, so a result of false means that the
    // transfer still holds the lock.
    synth.SetOnMessage([&](const Bytes& m, int) {
        if (m.size() > 4 && m[4] == 0x43)
            progressFreeDuringMotion = progressLock.WaitWithNoMessage(0) == 0;
    });
    // The last member is the library in which the manager looks up the motion that belongs to the
    // program.
    tagCurrentProgramInfo info{true, 1, 2, &library};
    CProgram window; // a window's own program stays the engine's target
    // The manager has to read the sent program's parameters through the same engine, and must put
    // the window's record back as target afterwards.
    SetTargetParam(window.GetParam());
    ASSERT_TRUE(manager->SendProgramToCurrent(info, &program)) << manager->m_sLastError;
    EXPECT_EQ(GetTargetParam(), window.GetParam());
    SetTargetParam(nullptr);
    const auto heard = Heard();
    // One call, two messages: the program goes first and its motion follows.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0][4], 0x40);
    EXPECT_EQ(Bytes(heard[1].begin(), heard[1].begin() + 9),
              (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x43, 0x00, 0x03, 0x00, 0x00}));
    EXPECT_EQ(synth.FormantMotion(-1)[0], 0x42);
    EXPECT_EQ(progressFreeDuringMotion, 0); // the transfer still held its locks
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &program);
    EXPECT_EQ(g_sGlobal.m_pCurrentFormantRec, &motion);
    EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 6);
    EXPECT_EQ(LastLog(), "Transmit current formant motion data succeeded.");
    // Taking the lock proves that it was let go; it is signalled again so that it stays free.
    EXPECT_EQ(progressLock.WaitWithNoMessage(0), 0); // and let them go at the end
    progressLock.Signal();
}

// Faults ------------------------------------------------------------------------------------

TEST_F(MidiManagerTest, AnotherFamilyIsNotTheSynthesizer) {
    // The double answers the inquiry, but with a family that is neither of the two known ones.
    // That gives two log lines: the reason first, then the failed transfer.
    synth.SetFamily(0x10);
    CGlobal global;
    EXPECT_FALSE(manager->ReceiveGlobal(&global));
    EXPECT_STREQ(manager->m_sLastError, "Receive Global Data failed : Device inquiry error.");
    EXPECT_EQ(LastLog(1), "Device Inquiry : Connected device is not Q7.");
    EXPECT_EQ(LastLog(), "Receive Global Data failed : Device inquiry error.");
}

TEST_F(MidiManagerTest, SilenceIsATimeoutAndLeavesTheEditBufferRecordAlone) {
    // The third time, for the inquiry, stays long because that reply does come. Only the data
    // reply is meant to be missing.
    manager->SetReplyTimeouts(kShortMs, kShortMs, kWaitMs);
    synth.SetSilentFromItem(0);
    CProgram program;
    // The record must stay as it was, and the globals must not name a current program that never
    // arrived.
    const Bytes before = Record(program);
    EXPECT_FALSE(manager->ReceiveProgramFromCurrent({true, 1, 1, nullptr}, &program));
    EXPECT_STREQ(manager->m_sLastError, "Receive Program failed : Timeout");
    EXPECT_EQ(LastLog(), "Receive Program failed : Timeout");
    EXPECT_FALSE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, nullptr);
    EXPECT_EQ(Record(program), before);

    // Now the double does not answer the inquiry either, so all three times are short and the
    // reason in the log changes.
    manager->SetReplyTimeouts(kShortMs, kShortMs, kShortMs);
    synth.SetSilent(true);
    CGlobal global;
    EXPECT_FALSE(manager->ReceiveGlobal(&global));
    EXPECT_EQ(LastLog(1), "Device Inquiry : Timeout");
}

TEST_F(MidiManagerTest, ALateReplyNeverAnswersTheNextRequest) {
    CMidiMonitorText monitor;
    SetMonitor(&monitor);
    manager->SetReplyTimeouts(kShortMs, kShortMs, kWaitMs);
    // The double keeps its reply back, so the request times out and the dump can be let loose
    // later.
    synth.SetHoldReplies(true);
    CProgram program;
    EXPECT_FALSE(manager->ReceiveProgram(&program, 0));
    EXPECT_STREQ(manager->m_sLastError, "Receive Program failed : Timeout");
    synth.SetHoldReplies(false);
    synth.ReleaseHeld(); // program 0's reply arrives while nothing waits for it
    // Waits until the monitor text starts with the header of program 0's dump, for about ten
    // seconds at most. rfind with position 0 gives 0 exactly when the text starts that way.
    // Without this wait the next request could go out before the late dump had arrived.
    for (int i = 0; i < 1000 && MonitorIn(monitor).rfind("F0 42 30 7D 4C 00", 0); ++i)
        synth.WaitForMessages(1000, 10);
    ASSERT_EQ(MonitorIn(monitor).rfind("F0 42 30 7D 4C 00", 0), 0u);
    // The next reply is meant to be accepted, so it gets the long time again.
    manager->SetReplyTimeouts(kWaitMs, kWaitMs, kWaitMs);
    ASSERT_TRUE(manager->ReceiveProgram(&program, 1)) << manager->m_sLastError;
    // Had the late dump been taken as the answer, the record would be that of program 0.
    EXPECT_EQ(Record(program), synth.Program(1));
    SetMonitor(nullptr);
}

TEST_F(MidiManagerTest, DuplicatedRepliesCountOnce) {
    synth.SetDuplicateReplies(true);
    CBank bank;
    bank.ChangeBankType(kBankTypeProgram);
    ASSERT_TRUE(manager->ReceiveAllProgram(&bank)) << manager->m_sLastError;
    // A repeat taken for the next program's answer would shift the records by one, so each is
    // compared with its own number.
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(Record(bank.GetProgramList()->m_aProgram[n]), synth.Program(n)) << n;
    EXPECT_EQ(Heard().size(), 128u);
    ASSERT_TRUE(manager->SendAllProgram(&bank)) << manager->m_sLastError;
    // 128 requests and 128 dumps: the repeats neither skipped an item nor caused one to be sent
    // again.
    EXPECT_EQ(Heard().size(), 256u);
}

TEST_F(MidiManagerTest, AnErrorAcknowledgementStopsTheWriteThere) {
    synth.SetErrorOnItem(2);
    CBank bank;
    bank.ChangeBankType(kBankTypeProgram);
    // Marks the last program that should still be accepted.
    std::memcpy(bank.GetProgramList()->m_aProgram[1].GetParam(), "SECOND!!", 8);
    EXPECT_FALSE(manager->SendAllProgram(&bank));
    EXPECT_STREQ(manager->m_sLastError, "Write All Programs failed : Receive error message.");
    // Items 0, 1 and 2 were sent. The third was refused, so two count as done and the others were
    // never sent.
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(manager->GetItemsDone(), 2);
    // What was written before the error stays in the synthesizer; nothing is rolled back.
    const Bytes second = synth.Program(1);
    EXPECT_EQ(std::string(second.begin(), second.begin() + 8), "SECOND!!");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(MidiManagerTest, DamagedDumpsCountAsErrorReplies) {
    // A delta of -1 makes the dump one byte too short. The frame counts 751 and -1 are announced
    // while the length is unchanged, one being a frame more than the 750 used above and the other
    // negative.
    const struct {
        int delta, frames;
        bool announce, motion;
        const char* error;
    } cases[] = {
        {-1, 0, false, false, "Receive Program failed : Receive error message."},
        {0, 751, true, true, "Receive Formant Motion Data failed : Receive error message."},
        {0, -1, true, true, "Receive Formant Motion Data failed : Receive error message."},
        {-1, 0, false, true, "Receive Formant Motion Data failed : Receive error message."},
    };
    for (auto& c : cases) {
        // The double keeps its settings, so each case sets both or it would inherit the damage of
        // the one before.
        synth.SetDumpLengthDelta(c.delta);
        synth.SetAnnouncedFrames(c.frames, c.announce);
        CProgram program;
        CFormantRec motion;
        const bool ok = c.motion ? manager->ReceiveFormantRecFromCurrent(&motion)
                                 : manager->ReceiveProgram(&program, -1);
        EXPECT_FALSE(ok);
        EXPECT_STREQ(manager->m_sLastError, c.error);
    }
    // A longer dump than needed still holds the whole payload.
    synth.SetDumpLengthDelta(3);
    synth.SetAnnouncedFrames(0, false);
    CProgram program;
    EXPECT_TRUE(manager->ReceiveProgram(&program, 9)) << manager->m_sLastError;
}

TEST_F(MidiManagerTest, RepliesSplitWithRealTimeBytesBetween) {
    // Cuts replies into pieces of seven bytes and puts real-time bytes between them, so the
    // message has to be put together again without those bytes in its data.
    synth.SetSplit(7, true);
    CFormantRec motion;
    // 40 frames of 16 bytes are 640. The value 81 has its top bit set, so a lost or shifted byte
    // of the packing would show in the last one.
    synth.SetFormantMotion(-1, 40, Bytes(640, 0x81));
    ASSERT_TRUE(manager->ReceiveFormantRecFromCurrent(&motion)) << manager->m_sLastError;
    EXPECT_EQ(motion.GetDataSize(), 40);
    EXPECT_EQ(motion.GetData()[639], 0x81);
}

TEST_F(MidiManagerTest, ABusyTransferLockReturnsAtOnceWithoutText) {
    // Starts as true, so a false afterwards proves that the inner transfer was tried and refused.
    bool inner = true;
    std::string errorDuring;
    synth.SetOnMessage([&](const Bytes&, int item) {
        // At the first request a second transfer is started from the main thread, while the outer
        // one is waiting and letting events run.
        if (item == 0)
            OnMainThread([&] {
                // A marker the inner call must leave alone: the text belongs to the transfer that
                // is running.
                std::strcpy(manager->m_sLastError, "untouched");
                CGlobal other;
                inner = manager->ReceiveGlobal(&other);
                errorDuring = manager->m_sLastError;
            });
    });
    CBank bank;
    bank.ChangeBankType(kBankTypeFormantRec);
    // The outer transfer must still finish with all its motions in spite of the attempt in
    // between.
    ASSERT_TRUE(manager->ReceiveAllFormantRec(&bank, false)) << manager->m_sLastError;
    EXPECT_FALSE(inner);
    EXPECT_EQ(errorDuring, "untouched");
}

TEST_F(MidiManagerTest, ClosedPortsAreNotSpecified) {
    // With the input closed a transfer ends before the inquiry, with a text that differs from that
    // of an unanswered one.
    manager->MidiInClose();
    CGlobal global;
    EXPECT_FALSE(manager->ReceiveGlobal(&global));
    EXPECT_STREQ(manager->m_sLastError,
                 "Receive Global Data failed : MIDI device is not specified.");
    EXPECT_FALSE(manager->MidiInOpenByName("nobody - nothing"));
    EXPECT_TRUE(manager->MidiInOpenByName(""));
    EXPECT_FALSE(manager->IsMidiEnabled());
    // Closing ports does not undo Create, so a second call is refused even though MIDI is not
    // enabled.
    EXPECT_FALSE(manager->Create());
    EXPECT_STREQ(manager->m_sLastError, "CMidiManager::Create : CMidiManager is already created.");
}

TEST_F(MidiManagerTest, AFailedInquiryReadsAsEachTransferSaysIt) {
    // The inquiry fails in the same way for the three cases. Both sends report it as a device that
    // is not specified, the receive as an inquiry error.
    synth.SetFamily(0x10);
    CBankList library;
    library.MakeNewLibrary();
    CProgram program;
    const struct {
        std::function<bool()> transfer;
        const char* error;
    } cases[] = {
        {[&] { return manager->SendProgram(&program, 5); },
         "Write Program failed : MIDI device is not specified."},
        {[&] {
             return manager->SendProgramToCurrent({true, 1, 0, &library}, &program);
         },
         "Transmit Program failed : MIDI device is not specified."},
        {[&] { return manager->ReceiveProgram(&program, 5); },
         "Receive Program failed : Device inquiry error."},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(c.transfer());
        EXPECT_STREQ(manager->m_sLastError, c.error);
        // The text left in m_sLastError is also the newest log line.
        EXPECT_EQ(LastLog(), c.error);
    }
    // Heard() leaves out inquiries, so no data went to a device of an unknown family.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(MidiManagerTest, ARepeatedDumpAfterTheNextRequestAnswersNothing) {
    // The repeat of each dump arrives at the wire's pace once the next request is out, which
    // the request numbers alone cannot tell from the answer.
    synth.SetWirePace(true);
    // Unlike the repeats in the earlier test, these come when a new request is already waiting.
    synth.SetLateDuplicates(true);
    CProgram first, second;
    ASSERT_TRUE(manager->ReceiveProgram(&first, 0)) << manager->m_sLastError;
    ASSERT_TRUE(manager->ReceiveProgram(&second, 1)) << manager->m_sLastError;
    EXPECT_EQ(Record(first), synth.Program(0));
    EXPECT_EQ(Record(second), synth.Program(1));
    // The repeat of program 0 was recognised by its number and logged. It is the line before last,
    // as the success of program 1 follows it.
    EXPECT_EQ(LastLog(1), "Ignored dump of number 0 : waiting for 1.");

    CBank bank;
    bank.ChangeBankType(kBankTypeFormantRec);
    ASSERT_TRUE(manager->ReceiveAllFormantRec(&bank, false)) << manager->m_sLastError;
    // The same holds for motions: a repeat taken as an answer would put one motion's frames under
    // the next number.
    for (int n = 0; n < 16; ++n) {
        const CFormantRec& motion = bank.GetFormantRecList()->m_aFormantRec[n];
        ASSERT_EQ(motion.GetDataSize(), synth.FormantFrames(n)) << n;
        EXPECT_EQ(Bytes(motion.GetData(), motion.GetData() + 16 * motion.GetDataSize()),
                  synth.FormantMotion(n))
            << n;
    }
}

TEST_F(MidiManagerTest, ReceivedProgramsRememberTheirOwnOscillatorAndTimeRatioValues) {
    // Builds the expected program from the same record with the two initialisers, which derive the
    // remembered values from the parameters.
    const Bytes record = synth.Program(3);
    CProgram expected;
    expected.Clear();
    std::memcpy(expected.GetParam(), record.data(), record.size());
    expected.InitializeOscCtrlValue();
    expected.InitializeDelayTimeRatioValue();
    // Joins the raw bytes of both remembered arrays, so one comparison covers them.
    const auto remembered = [](const CProgram& p) {
        const auto* osc = reinterpret_cast<const uint8_t*>(p.m_sData.m_aiOscCtrlValue);
        const auto* ratio = reinterpret_cast<const uint8_t*>(p.m_sData.m_aiDelayTimeRatio);
        return Concat(Bytes(osc, osc + sizeof p.m_sData.m_aiOscCtrlValue),
                      Bytes(ratio, ratio + sizeof p.m_sData.m_aiDelayTimeRatio));
    };
    CProgram program;
    program.Clear();
    ASSERT_NE(remembered(program), remembered(expected)); // else the case shows nothing

    // Another record is the engine's target during the transfers, and it must be the target again
    // after them.
    CProgram window;
    SetTargetParam(window.GetParam());
    ASSERT_TRUE(manager->ReceiveProgram(&program, 3)) << manager->m_sLastError;
    EXPECT_EQ(remembered(program), remembered(expected));
    CBank bank;
    bank.ChangeBankType(kBankTypeProgram);
    ASSERT_TRUE(manager->ReceiveAllProgram(&bank)) << manager->m_sLastError;
    // The receive of a whole bank has to fill in these values as the single one does.
    EXPECT_EQ(remembered(bank.GetProgramList()->m_aProgram[3]), remembered(expected));
    EXPECT_EQ(GetTargetParam(), window.GetParam());
    SetTargetParam(nullptr);
}

TEST_F(MidiManagerTest, AFailedMultiItemReceiveTellsHowManyItemsItKept) {
    CBankList library;
    library.MakeNewLibrary();
    CBank* programs = library.GetBank(kBankTypeProgram);
    CBank* motions = library.GetBank(kBankTypeFormantRec);
    using Subject = CSynthDouble::Subject;
    // The count of kept items equals the index of the failing one: if program 5 fails, 0 to 4 are
    // kept. In a transfer of all data the earlier kinds count too, so a failure at motion 1 gives
    // 128 + 1 + 1 = 130.
    const struct {
        std::function<bool()> transfer;
        Subject subject;
        int failing, done; // failing: the numbered item that fails, -1 none
    } cases[] = {
        {[&] { return manager->ReceiveAllProgram(programs); }, Subject::Program, 5, 5},
        {[&] { return manager->ReceiveAllFormantRec(motions, false); }, Subject::FormantMotion, 3,
         3},
        {[&] { return manager->ReceiveAllData(&library); }, Subject::FormantMotion, 1, 130},
        {[&] { return manager->ReceiveAllFormantRec(motions, false); }, Subject::Program, -1, 16},
    };
    for (auto& c : cases) {
        // The error of the previous case would otherwise stop this one as well.
        synth.ClearErrorOn();
        if (c.failing >= 0)
            synth.SetErrorOn(c.subject, c.failing);
        // The transfer must succeed exactly in the case without a failing item.
        EXPECT_EQ(c.transfer(), c.failing < 0);
        EXPECT_EQ(manager->GetItemsDone(), c.done) << c.failing;
    }
    CProgram program;
    EXPECT_TRUE(manager->ReceiveProgram(&program, 0));
    // A single transfer counts one item, so the 16 of the case before does not carry on.
    EXPECT_EQ(manager->GetItemsDone(), 1);
}

TEST_F(MidiManagerTest, DestroyedWhileRepliesStillArrive) {
    CMidiMonitorText monitor;
    SetMonitor(&monitor);
    manager->SetReplyTimeouts(kShortMs, kShortMs, kWaitMs);
    synth.SetHoldReplies(true);
    CProgram program;
    // Three requests time out, and the double now holds their three replies.
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(manager->ReceiveProgram(&program, n));
    // Switched on before the release, so each of the three held replies goes out twice.
    synth.SetDuplicateReplies(true);
    synth.ReleaseHeld(); // six dumps on their way while the manager goes
    // The manager is destroyed while replies can still reach the receive thread, which must then
    // no longer call it.
    manager.reset();
    // The MIDI object lives on without a listener, and a new manager works with it.
    MakeManager();
    // Back to one prompt reply per request before the new manager is tried.
    synth.SetHoldReplies(false);
    synth.SetDuplicateReplies(false);
    // Program 4 was not among the three held ones, so a leftover dump taken as the answer would
    // show in the comparison.
    ASSERT_TRUE(manager->ReceiveProgram(&program, 4)) << manager->m_sLastError;
    EXPECT_EQ(Record(program), synth.Program(4));
    SetMonitor(nullptr);
}

} // namespace
