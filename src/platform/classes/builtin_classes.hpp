// The classes that the class-object system brings along: "int32", on which enumerations are built,
// and the class of the objects that stand for members.
#pragma once

namespace hobj {

class HOBPackage;

inline constexpr const char* kMemberClass = "member";

void addBuiltinClasses(HOBPackage& root);

}  // namespace hobj
