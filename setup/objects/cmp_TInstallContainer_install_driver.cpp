/*
 * Finds the install driver by scanning all live containers for the first TInstallDriver. It reads
 * the driver's distribute type, falling back to dtTraditionalNet.
 */
#include "objects/cmp_TInstallContainer_install_driver.h"

#include "objects/cmp_TInstallContainer_registries.h"

TInstallDriver* InstallDriver() {
    TInstallContainerList& all = AllContainers();
    for (int i = 0; i < all.Count(); ++i)
        if (auto* driver = dynamic_cast<TInstallDriver*>(all.Items(i))) return driver;
    return nullptr;
}

TDistributeType CurrentDistributeType() {
    const TInstallDriver* driver = InstallDriver();
    return driver != nullptr ? driver->DistributeType() : dtTraditionalNet;
}
