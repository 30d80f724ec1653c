/*
 * Enters each element in a hash index by identifier and in one of three group lists, through links
 * that lie inside the element. `makeRoom` is the part of entering that can allocate and throw, so
 * it belongs before `insert`, which is noexcept.
 */
#include "platform/modeling/directory.hpp"

#include <algorithm>

namespace wz::zero {

Directory::Directory() : m_buckets(16), m_index({m_buckets.data(), m_buckets.size()}) {}

void Directory::makeRoom() {
  // At least half the buckets stay in surplus: of 16, 7 elements pass (14 < 16), while 8 lead to
  // 32.
  if (2 * m_index.size() < m_buckets.size()) return;
  std::vector<Index::bucket_type> buckets(m_buckets.size() * 2);
  m_index.rehash({buckets.data(), buckets.size()});
  // Swapping vectors leaves their storage in place, so the index's pointer to the new buckets
  // stays valid. The old array is freed only after the index has left it.
  m_buckets.swap(buckets);
}

void Directory::insert(Impl& element) noexcept {
  m_index.insert(element);
  regroup(element);
}

void Directory::erase(Impl& element) noexcept {
  m_index.erase(m_index.iterator_to(element));
  element.m_groupHook.unlink();
}

void Directory::prefetch(const Impl& element) const noexcept {
  __builtin_prefetch(&m_buckets[m_index.bucket(element.getUuid())]);
}

void Directory::regroup(Impl& element) noexcept {
  const bool contained = element.getContainer().get() != nullptr;
  element.m_groupHook.unlink();
  // Being a proxy outranks being contained. The element joins at the end, so a group's order is
  // not the order of creation.
  m_groups[element.isProxy() ? kProxies : contained ? kContained : kTopLevel].push_back(element);
}

const ModelElement::Impl* Directory::find(const boost::uuids::uuid& uuid) const noexcept {
  const auto found = m_index.find(uuid);
  return found == m_index.end() ? nullptr : &*found;
}

std::vector<ModelElement> Directory::list(std::initializer_list<Group> groups) const {
  std::vector<ModelElement> elements;
  for (const Group group : groups) {
    for (const Impl& element : m_groups[group]) elements.emplace_back(&element);
  }
  std::ranges::sort(elements, {}, [](const ModelElement& element) { return element->m_serial; });
  return elements;
}

ModelElement::Impl* Directory::any() noexcept {
  for (List& group : m_groups) {
    if (!group.empty()) return &group.front();
  }
  return nullptr;
}

}  // namespace wz::zero
