// Adds the descriptions of the scripting classes to the package, which owns them from then on. An
// enumeration also installs its conversions, in place of any that are there. For the host's thread
// only.
#pragma once

#include "platform/classes/package.hpp"

namespace vnmulticore::bx {

void registerBlockWrapper(hobj::HOBPackage* package);
void registerConstraintsWrapper(hobj::HOBPackage* package);
void registerCriticalPathWrapper(hobj::HOBPackage* package);
void registerCriticalPathNodeWrapper(hobj::HOBPackage* package);
void registerMulticoreConfigWrapper(hobj::HOBPackage* package);
void registerRegionWrapper(hobj::HOBPackage* package);
void registerTaskWrapper(hobj::HOBPackage* package);

void registerCostMethodWrapper(hobj::HOBPackage* package);
void registerTaskTypeWrapper(hobj::HOBPackage* package);

}  // namespace vnmulticore::bx
