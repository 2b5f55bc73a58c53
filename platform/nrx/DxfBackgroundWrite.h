#pragma once
// The host offers here: nothing; this is the platform's own writing of a large save.
// Our stand-in: full buffers of the text go to the file on a thread of their own, so that the system's
// copying of a large save overlaps the formatting of what follows.

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nrx/DxfOutText.h"

// Writes full buffers to a file on a thread of its own, one buffer at a time. A save of less than one buffer
// starts no thread.
class BackgroundFileWrite {
 public:
  explicit BackgroundFileWrite(std::FILE* file) : m_file(file) {}
  BackgroundFileWrite(const BackgroundFileWrite&) = delete;
  BackgroundFileWrite& operator=(const BackgroundFileWrite&) = delete;
  ~BackgroundFileWrite() { finish(); }

  // Takes what the buffer holds (written later) and leaves it empty, with as much room. Waits only while
  // several full buffers are waiting already.
  void put(nrx::DxfOutText& buffer);

  // Writes the last buffer and waits for everything before it; false when the file did not take it all.
  bool finish(nrx::DxfOutText* last = nullptr);

  // The system's error of the first write that failed (0 when none did, or it gave none).
  int error() const { return m_error; }

 private:
  // Full buffers that may wait for the thread: room for the formatting to go on while the system catches up.
  static constexpr std::size_t kQueued = 16;

  void run();

  std::FILE* m_file;
  std::mutex m_mutex;
  std::condition_variable m_waiting, m_taken;
  std::deque<nrx::DxfOutText> m_queue;   // full buffers, oldest first
  std::vector<nrx::DxfOutText> m_spare;  // written buffers, their room kept for reuse
  bool m_failed = false, m_stop = false;
  int m_error = 0;
  std::thread m_thread;
};
