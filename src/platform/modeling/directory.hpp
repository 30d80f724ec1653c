// The live elements of one model: by identifier, and by whether they are top-level, contained or
// proxies. The links are inside the elements, so entering and leaving takes constant time and
// allocates nothing, which is what lets a transaction be abandoned without fail.
#pragma once

#include <array>
#include <boost/intrusive/list.hpp>
#include <boost/intrusive/unordered_set.hpp>
#include <initializer_list>
#include <vector>

#include "platform/modeling/model_element.hpp"

namespace wz::zero {

class Directory {
 public:
  enum Group { kTopLevel, kContained, kProxies };

  Directory();

  // Keeps lookups fast with one more element.
  void makeRoom();
  void insert(ModelElement::Impl& element) noexcept;
  void erase(ModelElement::Impl& element) noexcept;
  // Starts to fetch what `erase` will need. The index is visited at random, so in a large model
  // waiting for memory is most of the cost of erasing.
  void prefetch(const ModelElement::Impl& element) const noexcept;
  // Follows a change of the element's container, or of its being a proxy.
  void regroup(ModelElement::Impl& element) noexcept;

  const ModelElement::Impl* find(const boost::uuids::uuid& uuid) const noexcept;
  // In order of creation.
  std::vector<ModelElement> list(std::initializer_list<Group> groups) const;
  // Null when there is none left.
  ModelElement::Impl* any() noexcept;

  template <class Visitor>
  void forEach(Visitor visit) {
    for (List& group : m_groups) {
      for (ModelElement::Impl& element : group) visit(element);
    }
  }

 private:
  using Impl = ModelElement::Impl;

  struct UuidOf {
    using type = boost::uuids::uuid;
    const type& operator()(const Impl& element) const noexcept { return element.getUuid(); }
  };

  using List = boost::intrusive::list<
      Impl, boost::intrusive::member_hook<Impl, Impl::GroupHook, &Impl::m_groupHook>,
      boost::intrusive::constant_time_size<false>>;
  using Index = boost::intrusive::unordered_set<
      Impl, boost::intrusive::member_hook<Impl, Impl::IndexHook, &Impl::m_indexHook>,
      boost::intrusive::key_of_value<UuidOf>,
      boost::intrusive::hash<services::hashers::WZ0Hasher<boost::uuids::uuid>>,
      boost::intrusive::power_2_buckets<true>>;

  std::array<List, 3> m_groups;
  std::vector<Index::bucket_type> m_buckets;
  Index m_index;
};

}  // namespace wz::zero
