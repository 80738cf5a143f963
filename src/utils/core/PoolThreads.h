#pragma once

/// Starts every thread of the global pool and keeps them for the life of the process. The pool starts a thread only
/// when a task needs one, and when the system refuses it the task is lost without a word: whatever waits for it waits
/// for ever. False when the system refused any of them; the pool's tasks can then not all be waited for, the waits of
/// a normal exit included. Main thread, before anything else uses the pool.
bool startGlobalPoolThreads();

/// Whether the system grants that many more threads at once, for a part that ends the process when it is refused one.
/// They have ended when this returns. Any thread.
bool systemGrantsThreads(int count);
