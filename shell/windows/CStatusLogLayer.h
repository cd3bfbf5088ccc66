#pragma once
#include "CToolLayer.h"

class CCustomAnalogLed;
class CCustomStaticText;

/// The status log's layer: the last nine log lines, oldest at the top, and a red light that
/// flashes when a line is added and fades out over 15 ticks. Main thread only.
class CStatusLogLayer : public CToolLayer {
public:
    static constexpr int32_t kLineCount = 9;
    static constexpr int32_t kLightFull = 15;

    CStatusLogLayer() : CToolLayer("BG_StatusLog") {}

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    /// The nine newest log lines into the texts, then the light at full.
    void UpdateLog();
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;

    CCustomStaticText* GetLine(int32_t i) const { return m_apLine[i]; }
    CCustomAnalogLed* GetLight() const { return m_pLight; }

private:
    bool MakeControls() override;
    void DestroyControls() override;
    bool BeforeDraw() override;
    void DrawContent() override;

    int32_t m_iLightStep = 0;
    CCustomStaticText* m_apLine[kLineCount] = {};
    CCustomAnalogLed* m_pLight = nullptr;
};
