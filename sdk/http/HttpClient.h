#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "sdk/http/HttpRequest.h"
#include "sdk/http/HttpResult.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// Sends HTTP requests, each on a worker thread of its own (see HttpTransfer for the limits a request
// runs under), and hands each result to its callback on the main thread: the worker posts it to the
// engine's main-thread queue (engine().mainThread()), so the callback runs in a later frame's drain,
// never inside Send. Workers touch only their own request; callbacks are kept and run on the main
// thread alone. The client owns its requests: cancelling one, or destroying the client, guarantees that
// its callback never runs. Main thread only. The queue given to Send must outlive the client; a
// component's member does, as the engine destroys its objects before its queue.
class HttpClient {
 public:
  using Id = std::uint64_t;  // never 0
  using Callback = std::function<void(const HttpResult&)>;
  // Work on a result too heavy for a frame (checking a large body, say): it runs once with the result
  // before the result is posted, on the request's worker (or at once, inside Send, for a request
  // refused at once), whether or not the request is cancelled meanwhile. It touches only what it owns
  // and what its callback reads after it, never game state.
  using WorkerStep = std::function<void(const HttpResult&)>;

  HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // Cancels every request still pending (see Cancel).
  ~HttpClient();

  // Starts the request; done runs once with its result in a later frame, unless it is cancelled first.
  // A request refused at once (see HttpTransfer::Refusal) starts no worker: its failure is posted at once
  // and delivered in the next frame.
  Id Send(engine::MainThreadQueue& queue, HttpRequest request, Callback done, WorkerStep onWorker = {});
  // The request's callback will not run, even when its result is already queued; its worker is woken
  // from any wait on the network and joined (a matter of moments). Unknown or finished ids are ignored.
  void Cancel(Id id);
  void CancelAll();
  // Whether the request's callback is still to come.
  bool pending(Id id) const;
  std::size_t pendingCount() const;
  // Workers of every client that are still on the network (not yet posted their result). Tests that
  // race frames against a quick failure wait on it, so their outcome does not hang on the scheduler.
  static std::size_t TransfersRunning();

 private:
  struct Call;
  struct Calls;

  std::shared_ptr<Calls> calls_;  // results waiting in a queue hold it weakly
  Id nextId_ = 1;
};

}  // namespace sdk
