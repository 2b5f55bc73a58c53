// The background file writer: a save's full buffers written on a thread of their own.
#include "platform/nrx/DxfBackgroundWrite.h"

#include <cerrno>

void BackgroundFileWrite::put(nrx::DxfOutText& buffer) {
  std::unique_lock lock(m_mutex);
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  // Sixteen buffers may wait besides the one being written; a failed write ends the wait too,
  // since the thread then takes no more.
  m_taken.wait(lock, [this] { return m_queue.size() < kQueued || m_failed; });
  if (m_failed) {
    // The text is dropped silently here; the caller learns of the failure from finish().
    buffer.clear();
    return;
  }
  const std::size_t room = buffer.size();
  m_queue.emplace_back().swap(buffer);
  if (!m_spare.empty()) {
    buffer.swap(m_spare.back());
    m_spare.pop_back();
  }
  buffer.clear();
  buffer.reserve(room);
  m_waiting.notify_one();
}

bool BackgroundFileWrite::finish(nrx::DxfOutText* last) {
  if (m_thread.joinable()) {
    {
      std::unique_lock lock(m_mutex);
      // Set under the lock, so the thread cannot miss it between testing its condition and going
      // to sleep. It still writes what is queued before it leaves.
      m_stop = true;
    }
    m_waiting.notify_one();
    m_thread.join();
  }
  // The thread has been joined, so no lock is needed and this text lands behind every queued
  // buffer.
  if (last && !last->empty()) {
    if (!m_failed && std::fwrite(last->data(), 1, last->size(), m_file) != last->size()) {
      m_failed = true;
      m_error = errno;
    }
    last->clear();
  }
  return !m_failed;
}

void BackgroundFileWrite::run() {
  std::unique_lock lock(m_mutex);
  nrx::DxfOutText current;
  for (;;) {
    m_waiting.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    // Once one write failed the rest is not written (the save fails as a whole).
    if (m_queue.empty() || m_failed) break;
    current.swap(m_queue.front());
    m_queue.pop_front();
    // The write runs unlocked so that put() can queue meanwhile; current belongs to this thread
    // alone.
    lock.unlock();
    const bool wrote = std::fwrite(current.data(), 1, current.size(), m_file) == current.size();
    const int error = wrote ? 0 : errno;
    current.clear();
    lock.lock();
    if (!wrote) {
      m_failed = true;
      m_error = error;
    }
    m_spare.emplace_back().swap(current);
    m_taken.notify_one();
  }
  m_queue.clear();
  m_taken.notify_one();
}
