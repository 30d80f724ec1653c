/*
 * Keeps nested transactions as a stack of levels over one list of undo steps. A level's mark is
 * the number of steps that precede it, so abandoning it runs the steps back to there, newest
 * first, while committing leaves them to the levels that remain. When the last level ends, the
 * steps are dropped and guest models return to their own journals. An edit that spans two models
 * calls `join`, after which one journal serves both.
 */
#include "platform/modeling/journal.hpp"

#include <algorithm>

#include "platform/modeling/errors.hpp"
#include "platform/modeling/model.hpp"
#include "platform/modeling/recording.hpp"

namespace wz::zero {
namespace {

// Per thread, so that threads which edit models of their own share nothing.
thread_local Journal::Ticket lastTicket = 0;

}  // namespace

void Journal::Step::moveTo(Step& empty) noexcept {
  // A forgotten step has nothing to move, and its target stays empty. `absorb` still counts it.
  if (m_operations == nullptr) return;
  m_operations->move(m_state, empty.m_state);
  empty.m_operations = m_operations;
  empty.m_subject = m_subject;
  reset();
}

Journal::Journal() = default;
Journal::~Journal() = default;

void Journal::forget(const void* subject) noexcept {
  for (Step& step : m_steps) {
    // Emptied in place, not erased, because marks count steps: without the second of five steps, a
    // mark of 4 would point one step too far.
    if (step.subject() == subject) step.reset();
  }
}

void Journal::keep(Model model) {
  if (isOpen() && std::ranges::find(m_kept, model) == m_kept.end()) {
    m_kept.push_back(std::move(model));
  }
}

// Tickets rise from outer to inner levels, which `absorb` relies on. If this thread last gave 3
// but the innermost level has 7, the new one is 8.
Journal::Ticket Journal::begin(Model::Impl& model, bool recorded) {
  // The open levels may have come from another thread.
  const Ticket ticket = lastTicket =
      std::max(lastTicket, isOpen() ? m_levels.back().ticket : 0) + 1;
  m_levels.push_back(
      {&model, ticket, m_steps.size(), recorded ? std::make_shared<Recording>() : nullptr});
  if (recorded) ++m_recordings;
  if (m_levels.size() == 1) m_host = Model(&model);
  return ticket;
}

std::shared_ptr<Recording> Journal::commit(const Model::Impl& model, Ticket ticket) {
  const auto level = find(model, ticket);
  if (level->abandoned) errors::raise(errors::kTransactionEnded);
  if (level->recording) {
    // A later transaction that is still open can take back some of what the summary lists.
    const auto later = std::next(level);
    // With the next level's mark at 3 and 5 steps made, abandoning that level would undo two steps
    // that the summary lists. The step noted below then runs as well and marks the recording
    // incomplete. It holds a weak pointer, so it does not keep the recording alive.
    const bool overtaken = later != m_levels.end() && later->mark < m_steps.size();
    if (overtaken) {
      note([summarized = std::weak_ptr(level->recording)] {
        if (const auto recording = summarized.lock()) recording->markIncomplete();
      });
    }
    level->recording->summarize();
    // What the summary has noted is no change of theirs.
    for (auto inner = later; !overtaken && inner != m_levels.end(); ++inner) {
      // These marks all equalled the step count before the summary. If that grew from 3 to 4, they
      // move to 4, and abandoning an inner level leaves the summary's step alone.
      inner->mark = m_steps.size();
    }
  }
  std::shared_ptr<Recording> recording = stopRecording(*level);
  end(level);
  return recording;
}

void Journal::abandon(const Model::Impl& model, Ticket ticket) noexcept {
  const auto level = find(model, ticket);
  const std::size_t mark = level->mark;
  for (auto inner = level; inner != m_levels.end(); ++inner) {
    stopRecording(*inner);
    // Inner levels stay listed until they are ended themselves. An old mark of 5 with only 3 steps
    // left would make the unsigned count above it wrap around.
    inner->mark = mark;
    inner->abandoned = true;
  }
  for (std::size_t count = m_steps.size() - mark; count > 0; --count) {
    m_steps.back().run();
    m_steps.pop_back();
  }
  end(level);
}

std::vector<Journal::Level>::iterator Journal::find(const Model::Impl& model,
                                                    Ticket ticket) noexcept {
  // Each thread counts its own tickets, so two models may have the same one, and both parts must
  // match. The level must be open, as nothing else stops the search.
  auto level = std::prev(m_levels.end());
  while (level->ticket != ticket || level->model != &model) --level;
  return level;
}

std::shared_ptr<Recording> Journal::stopRecording(Level& level) noexcept {
  if (!level.recording) return nullptr;
  level.recording->stop();
  --m_recordings;
  // Moving leaves the level without a recording, so stopping it again does not lower the count
  // twice.
  return std::move(level.recording);
}

void Journal::end(std::vector<Level>::iterator level) noexcept {
  m_levels.erase(level);
  // While a level remains, the steps stay, since abandoning it must also undo what committed inner
  // levels did.
  if (isOpen()) return;
  m_steps.clear();
  // These may hold the last handles, so they go last.
  const Model host = std::move(m_host);
  const std::vector<Model> guests = std::exchange(m_guests, {});
  const std::vector<Model> kept = std::exchange(m_kept, {});
  for (const Model& guest : guests) guest->m_journal = &guest->m_ownJournal;
}

// If neither journal is open, there is nothing to share and both models keep their own. If one is
// open, the other has no steps to merge, so redirecting its model is enough.
void Journal::join(Model::Impl& a, Model::Impl& b) {
  Journal& first = a.getJournal();
  Journal& second = b.getJournal();
  if (&first == &second) return;
  if (first.m_notifying || second.m_notifying) errors::raise(errors::kChangeDuringNotice);
  if (first.isOpen() && second.isOpen()) {
    first.absorb(second);
  } else if (first.isOpen() || second.isOpen()) {
    Journal& open = first.isOpen() ? first : second;
    Model::Impl& guest = first.isOpen() ? b : a;
    open.m_guests.emplace_back(&guest);
    guest.m_journal = &open;
  }
}

// Until now the two journals have touched different elements, so any interleaving of their steps
// can be taken back. Each level brings along the steps made while it was the innermost.
void Journal::absorb(Journal& other) {
  struct Source {
    Journal& journal;
    std::size_t nextLevel = 0;
    std::size_t nextStep = 0;

    bool hasLevels() const { return nextLevel < journal.m_levels.size(); }
    Level& level() const { return journal.m_levels[nextLevel]; }
  };

  // Everything is allocated before the first step moves, so running out of memory leaves both
  // journals intact. The extra guest is the other journal's host.
  std::deque<Step> steps(m_steps.size() + other.m_steps.size());
  std::vector<Level> levels;
  levels.reserve(m_levels.size() + other.m_levels.size());
  m_guests.reserve(m_guests.size() + other.m_guests.size() + 1);
  m_kept.reserve(m_kept.size() + other.m_kept.size());

  std::size_t size = 0;
  const auto takeSteps = [&](Source& source) {
    const std::size_t stop =
        source.hasLevels() ? source.level().mark : source.journal.m_steps.size();
    for (; source.nextStep < stop; ++source.nextStep) {
      source.journal.m_steps[source.nextStep].moveTo(steps[size++]);
    }
  };
  Source own{*this};
  Source foreign{other};
  // Steps before a side's first level come from outer levels that have already been committed.
  takeSteps(own);
  takeSteps(foreign);
  // Suppose this side has tickets 1 and 4 with marks 0 and 2 and three steps, and the other has
  // ticket 2 with mark 0 and two steps. The levels end up in the order 1, 2, 4 with marks 0, 2, 4,
  // over five steps.
  while (own.hasLevels() || foreign.hasLevels()) {
    const bool ownFirst =
        !foreign.hasLevels() || (own.hasLevels() && own.level().ticket < foreign.level().ticket);
    Source& source = ownFirst ? own : foreign;
    const std::size_t mark = size;
    levels.push_back(std::move(source.level()));
    levels.back().mark = mark;
    ++source.nextLevel;
    takeSteps(source);
    if (size == mark) continue;
    // These steps now count as part of the other side's earlier levels, which never saw them.
    for (const Level& level : levels) {
      // `getJournal` still tells the sides apart here, because the guests are redirected only
      // after this loop.
      if (level.recording && &level.model->getJournal() != &source.journal) {
        level.recording->markIncomplete();
      }
    }
  }

  m_steps.swap(steps);
  m_levels.swap(levels);
  m_recordings += std::exchange(other.m_recordings, 0);
  m_guests.push_back(std::move(other.m_host));
  std::ranges::move(other.m_guests, std::back_inserter(m_guests));
  std::ranges::move(other.m_kept, std::back_inserter(m_kept));
  for (const Model& guest : m_guests) guest->m_journal = this;
  other.m_steps.clear();
  other.m_levels.clear();
  other.m_guests.clear();
  other.m_kept.clear();
}

}  // namespace wz::zero
