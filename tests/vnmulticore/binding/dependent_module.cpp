// A module that links the data model, and so takes it along when it is loaded and unloaded.
#include "vnmulticore/binding/entry_points.hpp"

extern "C" void QNInitialize_dependent() { QNInitialize_vnmulticore_datamodel(); }
extern "C" void QNTerminate_dependent() {}
