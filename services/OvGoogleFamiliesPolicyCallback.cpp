/*
 * Passes the gate's completion straight to the ad manager's singleton, keeping no state.
 */
#include "services/OvGoogleFamiliesPolicyCallback.h"

#include "services/AdNetworkManager.h"

namespace emberglen {

void OvGoogleFamiliesPolicyCallback::AdmobInit() { AdNetworkManager::Instance()->InitAds(); }

}  // namespace emberglen
