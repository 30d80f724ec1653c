// What the host calls after it has loaded the library, and before it unloads it.
#pragma once

extern "C" {

// Makes the scripting package `vnmulticore` known to the class-object system: once, whichever
// threads call and however often. In the host's USM mode every call does it again, and the host
// must see to it that calls do not overlap.
void QNInitialize_vnmulticore_datamodel();

// Does nothing. What the library has registered is withdrawn when it is really unloaded.
void QNTerminate_vnmulticore_datamodel();
}
