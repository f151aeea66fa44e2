#pragma once
#include "puzzle/Bottle.h"

class WaterEffect;

// The lifted copy that stands in for the selected tube and performs the pour. Its liquid stays
// level while its tube tilts, and its surface wave follows the draining top layer.
class BottleTemp : public Bottle {
public:
    Engine::Ref<Engine::Image> WaterLine; // the pour stream
    Engine::Ref<::WaterEffect> WaterEffect;

    void SetInfo(const Tube& layers) override;
    void KillAllTween() override;
    int GetPourAngle() const { return 10 * GetCurrentSize() - 100; }
    void OnPour(float time, int num);
    // Ends a drain that has not ended yet as its last layer would: the pour sound stops and the
    // surface hides. The pour's timeline ends the drain at the moment it moves on.
    void FinishPour();
    void UpdateWavePos();

protected:
    // After the frame's tweens have moved the tube, so the liquid is level in the drawn frame.
    void LateUpdate() override;
};
