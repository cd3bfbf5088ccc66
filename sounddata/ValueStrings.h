#pragma once

// The value texts the editors show for stored values: each table has one 128-byte,
// NUL-terminated entry per value, indexed by the value (callers clip it first). The category
// names live with the global data (CGlobal.h). All tables are constant except the two effect
// type lists, filled from the effect catalogue before main; any thread may read them.

constexpr int kValueTextSize = 128;

constexpr int kValueTextPriorityCount = 6;
constexpr int kValueTextVoiceModeCount = 4;
constexpr int kValueTextArpTimbreAssignCount = 3;
constexpr int kValueTextArpTypeCount = 6;
constexpr int kValueTextArpResolutionCount = 9;
constexpr int kValueTextOsc1WaveCount = 8;
constexpr int kValueTextOsc1ModCount = 4;
constexpr int kValueTextVabeWaveCount = 64;
constexpr int kValueTextPcmWaveCount = 128;
constexpr int kValueTextOsc2WaveCount = 4;
constexpr int kValueTextOsc2ModCount = 4;
constexpr int kValueTextFilter1BalanceCount = 128;
constexpr int kValueTextFilter2TypeCount = 4;
constexpr int kValueTextFilterKeyTrackCount = 64;
constexpr int kValueTextAmpDriveWsPositionCount = 2;
constexpr int kValueTextAmpWaveShapeTypeCount = 13;
constexpr int kValueTextLfo1WaveCount = 5;
constexpr int kValueTextLfo2WaveCount = 5;
constexpr int kValueTextLfoSyncNoteCount = 17;
constexpr int kValueTextLfoKeySyncCount = 3;
constexpr int kValueTextLfoFrequencyCount = 128;
constexpr int kValueTextVPatchSourceCount = 12;
constexpr int kValueTextVPatchDestinationCount = 15;
constexpr int kValueTextUnisonModeCount = 4;
constexpr int kValueTextVoiceAssignCount = 3;
constexpr int kValueTextModSeqTypeCount = 5;
constexpr int kValueTextModSeqResolutionCount = 16;
constexpr int kValueTextModSeqKeySyncCount = kValueTextLfoKeySyncCount;
constexpr int kValueTextModSeqMotionCount = 2;
constexpr int kValueTextModSeqDestinationCount = 42;
constexpr int kValueTextFxTypeCount = 31;
constexpr int kValueTextVocoderAudioSourceCount = 2;
constexpr int kValueTextVocoderModSelectCount = 2;
constexpr int kValueTextVocoderModSourceCount = kValueTextVPatchSourceCount;
constexpr int kValueTextVocoderInputSource1Count = 4;
constexpr int kValueTextVocoderInputSource2Count = 4;
constexpr int kValueTextVocoderModFormantPlayModeCount = 2;
constexpr int kValueTextVocoderMotionNumberCount = 16;
constexpr int kValueTextEqLowFrequencyCount = 34;
constexpr int kValueTextEqHighFrequencyCount = 26;
constexpr int kValueTextKnobAssignCount = 46;
constexpr int kValueTextVocoderKnobAssignCount = 11;
constexpr int kVibratoIntCount = 128;

extern const char g_pStringsPriority[kValueTextPriorityCount][kValueTextSize];
extern const char g_pStringsVoiceMode[kValueTextVoiceModeCount][kValueTextSize];
extern const char g_pStringsArpTimbreAssign[kValueTextArpTimbreAssignCount][kValueTextSize];
extern const char g_pStringsArpType[kValueTextArpTypeCount][kValueTextSize];
extern const char g_pStringsArpResolution[kValueTextArpResolutionCount][kValueTextSize];

extern const char g_pStringsOsc1Wave[kValueTextOsc1WaveCount][kValueTextSize];
extern const char g_pStringsOsc1Mod[kValueTextOsc1ModCount][kValueTextSize];
extern const char g_pStringsVabeWave[kValueTextVabeWaveCount][kValueTextSize];
extern const char g_pStringsPcmWave[kValueTextPcmWaveCount][kValueTextSize];
extern const char g_pStringsOsc2Wave[kValueTextOsc2WaveCount][kValueTextSize];
/// Indexed by the bit set: bit 0 ring, bit 1 sync.
extern const char g_pStringsOsc2Mod[kValueTextOsc2ModCount][kValueTextSize];
extern const char g_pStringsFilter1Balance[kValueTextFilter1BalanceCount][kValueTextSize];
extern const char g_pStringsFilter2Type[kValueTextFilter2TypeCount][kValueTextSize];
/// The size of a key-track offset 0..63; the caller puts the sign in front.
extern const char g_pStringsFilterKeyTrack[kValueTextFilterKeyTrackCount][kValueTextSize];
extern const char g_pStringsAmpDriveWsPosition[kValueTextAmpDriveWsPositionCount][kValueTextSize];
extern const char g_pStringsAmpWaveShapeType[kValueTextAmpWaveShapeTypeCount][kValueTextSize];
extern const char g_pStringsLfo1Wave[kValueTextLfo1WaveCount][kValueTextSize];
extern const char g_pStringsLfo2Wave[kValueTextLfo2WaveCount][kValueTextSize];
extern const char g_pStringsLfoSyncNote[kValueTextLfoSyncNoteCount][kValueTextSize];
extern const char g_pStringsLfoKeySync[kValueTextLfoKeySyncCount][kValueTextSize];
/// Hertz, without the unit.
extern const char g_pStringLfoFrequency[kValueTextLfoFrequencyCount][kValueTextSize];
extern const char g_pStringsVPatchSource[kValueTextVPatchSourceCount][kValueTextSize];
extern const char g_pStringsVPatchDestination[kValueTextVPatchDestinationCount][kValueTextSize];
extern const char g_pStringsUnisonMode[kValueTextUnisonModeCount][kValueTextSize];
extern const char g_pStringsVoiceAssign[kValueTextVoiceAssignCount][kValueTextSize];

extern const char g_pStringsModSeqType[kValueTextModSeqTypeCount][kValueTextSize];
extern const char g_pStringsModSeqResolution[kValueTextModSeqResolutionCount][kValueTextSize];
/// The same modes as the LFOs' key sync.
inline constexpr auto& g_pStringsModSeqKeySync = g_pStringsLfoKeySync;
extern const char g_pStringsModSeqMotion[kValueTextModSeqMotionCount][kValueTextSize];
extern const char g_pStringsModSeqDestination[kValueTextModSeqDestinationCount][kValueTextSize];

/// The effect catalogue's type names (insert and master).
extern const char (&g_pStringsIFxType)[kValueTextFxTypeCount][kValueTextSize];
extern const char (&g_pStringsMFxType)[kValueTextFxTypeCount][kValueTextSize];
/// Insert-effect equaliser frequencies: the low band in hertz, the high band in kilohertz,
/// both without the unit.
extern const char g_pStringsIFxEqLowFrequency[kValueTextEqLowFrequencyCount][kValueTextSize];
extern const char g_pStringsIFxEqHighFrequency[kValueTextEqHighFrequencyCount][kValueTextSize];

extern const char g_pStringsVocoderAudioSource[kValueTextVocoderAudioSourceCount][kValueTextSize];
extern const char g_pStringsVocoderModSelect[kValueTextVocoderModSelectCount][kValueTextSize];
/// The same sources as the virtual patch's.
inline constexpr auto& g_pStringsVocoderModSource = g_pStringsVPatchSource;
extern const char g_pStringsVocoderInputSource1[kValueTextVocoderInputSource1Count][kValueTextSize];
extern const char g_pStringsVocoderInputSource2[kValueTextVocoderInputSource2Count][kValueTextSize];
extern const char g_pStringsVocoderModFormantPlayMode[kValueTextVocoderModFormantPlayModeCount]
                                                     [kValueTextSize];
extern const char g_pStringsVocoderMotionNumber[kValueTextVocoderMotionNumberCount][kValueTextSize];

/// Knob-assign destinations of a timbre's four knobs and of the vocoder's.
extern const char g_pStringsKnobAssign[kValueTextKnobAssignCount][kValueTextSize];
extern const char g_pStringsVocoderKnobAssign[kValueTextVocoderKnobAssignCount][kValueTextSize];

/// Vibrato intensity in cents for the knob values 0..126 (63 is none); entry 127 repeats 126.
extern const int g_aiValueTableVibratoInt[kVibratoIntCount];
