// Random edits of three models that link to each other, hold proxies, come and go, and are
// observed. There is no reference here: the links must agree, what is abandoned or undone must be
// as it was, and no read may stand in the way of an undo.

#include <gtest/gtest.h>

#include <array>
#include <boost/algorithm/string/erase.hpp>
#include <functional>
#include <sstream>

#include "platform/foundation/exception.hpp"
#include "support/model_state.hpp"
#include "support/sample.hpp"
#include "whole/dice.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;

constexpr std::size_t kModels = 3;
constexpr std::size_t kSteps = 60;
constexpr int kDepth = 3;

// Where a model lives. Once it has gone, the next use makes it anew under the same identifier, so
// that the proxies which it has left behind can resolve.
class Site {
 public:
  // Empty if it has gone.
  Model peek() const { return m_anchor ? m_anchor->getModel() : Model(); }
  // A transaction or a change set may keep it for a while.
  void letGo() { m_model = {}; }
  const Model& use(const Model::Impl::Observer& observer) {
    if (!(m_model = peek())) {
      m_model = Model::create(m_uuid);
      m_anchor = CriticalPath::create(m_model, {});
      m_model->setObserver(observer);
    }
    return m_model;
  }
  const ModelElement& anchor() const { return m_anchor; }

 private:
  boost::uuids::uuid m_uuid = ElementImpl::generateNewUuid();
  ModelElement m_anchor;
  Model m_model;
};

class LinkedModels {
 public:
  explicit LinkedModels(unsigned seed) : m_dice(seed) {}
  ~LinkedModels() { m_observed = false; }

  void run() {
    takeSteps(kSteps, 0);
    if (!testing::Test::HasFailure()) return;
    std::cout << m_log.str() << '\n';
    for (const std::string& text : state().texts) std::cout << text << "--\n";
  }

 private:
  struct State {
    std::array<std::string, kModels> texts;
    std::array<ModelElement, kModels> anchors;  // empty for a model that has gone
  };
  struct Kept {
    ChangeSet changes;
    // Of the models that an undo must restore; the others have no text.
    State before;
  };

  const Model& use(std::size_t side) {
    return m_sites[side].use([this](const ChangeNotice&) { observe(); });
  }

  State state() const {
    State state;
    for (std::size_t side = 0; side < kModels; ++side) {
      const Model model = m_sites[side].peek();
      if (!model) continue;
      // Whether the target of a one-way reference lives may be the affair of another model.
      state.texts[side] = boost::erase_all_copy(support::stateOf(model), " dead");
      state.anchors[side] = m_sites[side].anchor();
    }
    return state;
  }

  // A model that goes changes the others for good.
  static bool hasLostAModel(const State& before) {
    return std::ranges::any_of(before.anchors,
                               [](const ModelElement& anchor) { return anchor.get() && !anchor; });
  }

  void expectRestored(const State& before) const {
    if (hasLostAModel(before)) return;
    const State now = state();
    for (std::size_t side = 0; side < kModels; ++side) {
      if (before.texts[side].empty()) continue;
      EXPECT_EQ(now.texts[side], before.texts[side]) << "in model " << side;
    }
  }

  bool succeeds(const std::function<void()>& call) {
    try {
      call();
      return true;
    } catch (const foundation::core::except::IMsgIDException& error) {
      m_log << ": " << error.GetID();
      return false;
    }
  }

  void takeSteps(std::size_t count, int depth) {
    for (; count > 0 && !testing::Test::HasFailure(); --count) {
      m_log << '\n';
      const std::size_t roll = m_dice.below(48);
      if (roll < 8 && depth < kDepth) {
        transact(depth);
      } else if (roll < 9) {
        undoAndRedoSeveral();
      } else if (roll < 16) {
        undoOrDropAKeptOne();
      } else if (roll < 18) {
        const std::size_t side = m_dice.below(kModels);
        m_log << "let go " << side;
        if (m_dice.oneIn(2)) m_kept.clear();
        m_sites[side].letGo();
      } else {
        m_observerEdits = true;
        succeeds([&] { edit(); });
        m_observerEdits = false;
      }
      for (const Site& site : m_sites) {
        if (const Model model = site.peek()) {
          ASSERT_TRUE(support::linksAgree(model));
        }
      }
    }
  }

  // One model has a transaction. The others have joined it, or are left to join when an edit
  // reaches across; one of them may have a transaction of its own.
  void transact(int depth) {
    const std::size_t side = m_dice.below(kModels);
    const bool recorded = !m_dice.oneIn(4);
    const bool joined = m_dice.oneIn(3);
    const bool both = !joined && m_dice.oneIn(2);
    m_log << "begin " << side << (recorded ? " recorded" : "") << (joined ? " joined" : "")
          << (both ? " both" : "");
    for (std::size_t each = 0; each < kModels; ++each) use(each);
    State before = state();
    for (std::size_t other = 0; other < kModels; ++other) {
      if (other != side && !joined) before.texts[other].clear();
    }
    {
      Transaction outer = use(side)->beginTransaction(recorded);
      Transaction inner = both ? use((side + 1) % kModels)->beginTransaction(false) : Transaction();
      if (joined) joinAll();
      takeSteps(m_dice.below(8), depth + 1);
      if (testing::Test::HasFailure()) return;
      if (!m_dice.oneIn(3)) {
        m_log << "\ncommit";
        if (both) inner.commit();
        const ChangeSet changes = outer.commit();
        if (recorded) m_kept.push_back(keep(changes, before));
        return;
      }
      m_log << "\nabandon";
    }
    expectRestored(before);
  }

  void joinAll() {
    for (std::size_t side = 1; side < kModels; ++side) {
      for (std::size_t other = 0; other < side; ++other) {
        Journal::join(*use(side).get(), *use(other).get());
      }
    }
  }

  Kept keep(const ChangeSet& changes, const State& before) const {
    Kept kept{changes, {{}, before.anchors}};
    const auto restores = [&](const ModelElement& element) {
      for (std::size_t side = 0; side < kModels; ++side) {
        if (m_sites[side].peek() == element->getModel()) {
          kept.before.texts[side] = before.texts[side];
        }
      }
    };
    std::ranges::for_each(changes.getCreated(), restores);
    std::ranges::for_each(changes.getDestroyed(), restores);
    for (const ElementStorage* storage : changes.getChanged()) restores(storage->getElement());
    return kept;
  }

  // Mostly one of the newest. It may be stale, or date from a transaction that was abandoned. In a
  // recorded transaction, its undo gives the change set for a redo.
  void undoOrDropAKeptOne() {
    if (m_kept.empty()) return;
    const std::size_t age = m_dice.below(m_dice.below(std::min<std::size_t>(m_kept.size(), 6)) + 1);
    const auto kept = m_kept.end() - 1 - static_cast<std::ptrdiff_t>(age);
    if (m_dice.oneIn(3)) readAll();
    m_log << " undo " << age;
    const State before = state();
    expectRestored(succeeds([&] { kept->changes.undo(); }) ? kept->before : before);
    if (m_dice.oneIn(2)) {
      m_log << " and drop it";
      m_kept.erase(kept);
    }
  }

  // As an editor does it, which looks at the models in between. Nothing may be refused.
  void undoAndRedoSeveral() {
    const auto record = [&](const std::function<void()>& change) {
      if (m_dice.oneIn(2)) readAll();
      const State before = state();
      Transaction transaction = use(0)->beginTransaction(true);
      joinAll();
      change();
      return keep(transaction.commit(), before);
    };
    for (std::size_t side = 0; side < kModels; ++side) use(side);
    std::vector<Kept> history;
    for (int count = 0; count < 3; ++count) {
      m_log << "\nrecord";
      history.push_back(record([&] { succeeds([&] { edit(); }); }));
    }
    for (int pass = 0; pass < 2; ++pass) {
      std::ranges::reverse(history);
      for (Kept& kept : history) {
        m_log << "\nundo in order";
        kept = record([&] {
          EXPECT_TRUE(succeeds([&] { kept.changes.undo(); }));
          expectRestored(kept.before);
        });
      }
    }
    std::ranges::move(history, std::back_inserter(m_kept));
  }

  void readAll() {
    m_log << " read all";
    for (const Site& site : m_sites) {
      const Model model = site.peek();
      if (!model) continue;
      for (const ModelElement& element : model->getElements()) {
        for (const meta::Property& property : element->getMetaClass()->getProperties()) {
          element->getPropertyValue(property,
                                    ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
        }
      }
    }
  }

  // Reads everything, or tries an edit. If that is refused, so may be the call that it observes.
  void observe() {
    if (!m_observed || !m_dice.oneIn(4)) return;
    m_log << " [observer:";
    if (m_dice.oneIn(3) && std::exchange(m_observerEdits, false)) {
      m_dice.oneIn(2) ? edit() : void(succeeds([&] { edit(); }));
    } else {
      const State before = state();
      readAll();
      expectRestored(before);
    }
    m_log << ']';
  }

  // A model and one of a few identifiers, so that proxies find their elements.
  template <class X>
  std::pair<Model, boost::uuids::uuid> pickAddress() {
    const std::size_t side = m_dice.below(m_dice.oneIn(2) ? 2 : kModels);
    const std::size_t number = m_dice.below(X::kName == "Block" ? 3 : 2);
    m_log << ' ' << X::kName << side << number;
    boost::uuids::uuid uuid{};
    uuid.begin()[0] = static_cast<std::uint8_t>(X::kName.front());
    uuid.begin()[1] = static_cast<std::uint8_t>(number);
    return {use(side), uuid};
  }

  // Creates it if need be.
  template <class X>
  X pick() {
    const auto [model, uuid] = pickAddress<X>();
    if (const X found = handleCast<X>(model->findElement(uuid))) return found;
    m_log << "(new)";
    return X::create(model, uuid);
  }

  // Often a proxy, which is mostly made in the model of `holder`.
  template <class X>
  X pickFor(const ModelElement& holder) {
    if (!m_dice.oneIn(3)) return pick<X>();
    const auto [model, uuid] = pickAddress<X>();
    m_log << "(proxy)";
    const Model home = m_dice.oneIn(8) ? model : holder->getModel();
    return home->createProxy<X>(
        {{X::metaClass()->getQualifiedName(), formatUuid(uuid)}, formatUuid(model->getUuid())});
  }

  template <class Holder, class X>
  void assign(void (Holder::Impl::*setter)(const X&)) {
    const auto holder = pick<Holder>();
    m_log << " gets";
    (holder.get()->*setter)(m_dice.oneIn(6) ? X() : pickFor<X>(holder));
  }

  template <class Holder>
  void editBlocks() {
    const auto holder = pick<Holder>();
    auto& blocks = holder->getBlocksMutable();
    const Block block = pickFor<Block>(holder);
    const std::size_t slot = m_dice.below(blocks.size() + 1);
    const std::size_t roll = m_dice.below(5);
    m_log << " at " << slot;
    if (slot == blocks.size()) {
      m_log << " adds";
      blocks.add(block);
    } else if (roll == 0) {
      m_log << " inserts";
      blocks.insert({blocks, slot}, block);
    } else if (roll < 3) {
      m_log << " assigns";
      blocks[slot] = block;
    } else if (roll == 3) {
      m_log << " erases";
      blocks.erase({blocks, slot});
    } else {
      m_log << " erases the rest";
      blocks.erase({blocks, slot}, blocks.end());
    }
  }

  void linkByProxies() {
    const auto task = pick<Task>();
    const auto block = pick<Block>();
    m_log << " are linked by proxies";
    support::linkByProxies(task, block);
  }

  template <class X>
  void destroy() {
    m_log << " destroy";
    pick<X>()->destroy();
  }

  void edit() {
    const std::size_t roll = m_dice.below(38);
    if (roll < 5) return assign<Block>(&Block::Impl::setTask);
    if (roll < 7) return assign<Block>(&Block::Impl::setRegion);
    if (roll < 9) return assign<Task>(&Task::Impl::setRegion);
    if (roll < 11) return assign<MulticoreConfig>(&MulticoreConfig::Impl::setConstraint);
    if (roll < 17) return editBlocks<Task>();
    if (roll < 19) return editBlocks<Region>();
    if (roll < 25) return editBlocks<MulticoreConfig>();
    if (roll < 26) return destroy<Block>();
    if (roll < 27) return destroy<Task>();
    if (roll < 28) return destroy<Region>();
    if (roll < 29) return destroy<MulticoreConfig>();
    if (roll < 30) return readAll();
    if (roll < 34) return linkByProxies();
    if (roll < 36) return pick<Block>()->setCost(m_dice.below(3));
    m_log << " read";
    pick<Block>()->getTask();
  }

  Dice m_dice;
  std::ostringstream m_log;
  bool m_observed = m_dice.oneIn(3);
  bool m_observerEdits = false;
  std::array<Site, kModels> m_sites;
  std::vector<Kept> m_kept;
};

TEST(LinkedModels, KeepTheirLinksInAgreementUnderRandomEdits) {
  forEachSeed(20, [](unsigned seed) { LinkedModels(seed).run(); });
}

}  // namespace
}  // namespace whole
