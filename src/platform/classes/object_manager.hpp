// The object manager: arrays of objects, as native code makes and reads them. An array that a
// function here creates is the caller's. For the host's thread only.
#pragma once

#include <cstddef>

#include "platform/arrays/array.hpp"
#include "platform/classes/descriptions.hpp"

// In the USM mode, a module registers its packages each time that it is initialised. Off at first.
bool ejGetHobjUsingUSM();
void ejSetHobjUsingUSM(bool on);

bool ejIsHOBJ(const jxArray* array);

// The plain array under objects of a class that is built on one; any other array itself.
const jxArray* ejGetUnderlyingArray(const jxArray* array);
std::size_t ejGetNumberOfElementsInUnderlyingArray(const jxArray* array);

// Null unless the array holds an object at `index`.
hobj::HOBInterfacePtr ejGetArrayElement(const jxArray* array, std::size_t index);

jxArray* ejCreateHOBJEmpty(hobj::Name className);
// Objects with a copy of the values, which no constructor checks.
jxArray* ejCreateBuiltinBasedArrayFromUnderlyingArray(hobj::Name className, const jxArray* values);

// Runs the class's constructor. A script is the null client. Only an enumeration's own client may
// give it a value of its choice; for any other, the installed conversion must find a literal first.
jxArray* ejConstructObjectWithClient(hobj::Name className, const hobj::HOBClient* client,
                                     int inputCount, const jxArray* const* inputs);
