// From scripting objects to the handles of the model classes. A handle is empty if the object is of
// another class or the array has no elements; it may hold a destroyed element. For the host's
// thread only.
#pragma once

#include "platform/scripting/elements.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace vnmulticore::bx {

using hobj::HOBInterface;
using wz::zero::bx::arrayTo;
using wz::zero::bx::unwrap;

// clang-format off
inline Block unwrapBlock(const HOBInterface* o) { return unwrap<Block>(o); }
inline Constraints unwrapConstraints(const HOBInterface* o) { return unwrap<Constraints>(o); }
inline CriticalPath unwrapCriticalPath(const HOBInterface* o) { return unwrap<CriticalPath>(o); }
inline CriticalPathNode unwrapCriticalPathNode(const HOBInterface* o) { return unwrap<CriticalPathNode>(o); }
inline MulticoreConfig unwrapMulticoreConfig(const HOBInterface* o) { return unwrap<MulticoreConfig>(o); }
inline Region unwrapRegion(const HOBInterface* o) { return unwrap<Region>(o); }
inline Task unwrapTask(const HOBInterface* o) { return unwrap<Task>(o); }

inline Block arrayToBlock(const jxArray* a) { return arrayTo<Block>(a); }
inline Constraints arrayToConstraints(const jxArray* a) { return arrayTo<Constraints>(a); }
inline CriticalPath arrayToCriticalPath(const jxArray* a) { return arrayTo<CriticalPath>(a); }
inline MulticoreConfig arrayToMulticoreConfig(const jxArray* a) { return arrayTo<MulticoreConfig>(a); }
inline Region arrayToRegion(const jxArray* a) { return arrayTo<Region>(a); }
inline Task arrayToTask(const jxArray* a) { return arrayTo<Task>(a); }
inline wz::zero::Model arrayToModel(const jxArray* a) { return arrayTo<wz::zero::Model>(a); }

// The same functions by their class, for the templates.
template <class X> inline constexpr auto kUnwrap = unwrap<X>;
template <> inline constexpr auto kUnwrap<Block> = unwrapBlock;
template <> inline constexpr auto kUnwrap<Constraints> = unwrapConstraints;
template <> inline constexpr auto kUnwrap<CriticalPath> = unwrapCriticalPath;
template <> inline constexpr auto kUnwrap<CriticalPathNode> = unwrapCriticalPathNode;
template <> inline constexpr auto kUnwrap<MulticoreConfig> = unwrapMulticoreConfig;
template <> inline constexpr auto kUnwrap<Region> = unwrapRegion;
template <> inline constexpr auto kUnwrap<Task> = unwrapTask;

template <class X> inline constexpr auto kArrayTo = arrayTo<X>;
template <> inline constexpr auto kArrayTo<Block> = arrayToBlock;
template <> inline constexpr auto kArrayTo<Constraints> = arrayToConstraints;
template <> inline constexpr auto kArrayTo<CriticalPath> = arrayToCriticalPath;
template <> inline constexpr auto kArrayTo<MulticoreConfig> = arrayToMulticoreConfig;
template <> inline constexpr auto kArrayTo<Region> = arrayToRegion;
template <> inline constexpr auto kArrayTo<Task> = arrayToTask;
// clang-format on

}  // namespace vnmulticore::bx
