/*
 * Swaps in another ad unit; the inherited code does the requesting, showing and reloading.
 */
#include "game/services/AdmobInterstitialNoMed.h"

#include "engine/reflect/Reflect.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(AdmobInterstitialNoMed) {}

const std::string& AdmobInterstitialNoMed::AdUnit() const { return AdsIDS::interstitialAdIDWithoutMediation; }
