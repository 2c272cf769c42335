#include "sdk/http/HttpClient.h"

#include <atomic>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "sdk/http/HttpTransfer.h"

namespace sdk {

namespace {
std::atomic<std::size_t> transfersRunning{0};
}  // namespace

// One request: its transfer (shared with its worker until the worker is joined) and its callback (main
// thread only).
struct HttpClient::Call {
  Call(HttpRequest request, Callback done) : transfer(std::move(request)), done(std::move(done)) {}
  HttpTransfer transfer;
  Callback done;
  std::thread worker;  // none for a request refused at once
};

// The pending requests. A call leaves the book before its worker is joined and its callback runs, so a
// result that finds no entry belongs to a cancelled request.
struct HttpClient::Calls {
  std::map<Id, std::unique_ptr<Call>> byId;

  void Deliver(Id id, const HttpResult& result) {
    auto it = byId.find(id);
    if (it == byId.end()) return;
    std::unique_ptr<Call> call = std::move(it->second);
    byId.erase(it);
    if (call->worker.joinable()) call->worker.join();  // it has posted its result: only its exit is left
    Callback done = std::move(call->done);
    call.reset();
    if (done) done(result);
  }
};

HttpClient::HttpClient() : calls_(std::make_shared<Calls>()) {}

HttpClient::~HttpClient() { CancelAll(); }

HttpClient::Id HttpClient::Send(engine::MainThreadQueue& queue, HttpRequest request, Callback done,
                                WorkerStep onWorker) {
  const Id id = nextId_++;
  std::string refusal = HttpTransfer::Refusal(request);
  auto owned = std::make_unique<Call>(std::move(request), std::move(done));
  Call* call = owned.get();
  calls_->byId.emplace(id, std::move(owned));
  // Runs on the worker: the queue outlives the client, and the client joins its workers before it goes.
  auto post = [&queue, calls = std::weak_ptr<Calls>(calls_), id,
               onWorker = std::move(onWorker)](HttpResult result) {
    if (onWorker) onWorker(result);
    queue.Post([calls, id, result = std::move(result)] {
      if (std::shared_ptr<Calls> live = calls.lock()) live->Deliver(id, result);
    });
  };
  if (refusal.empty()) {
    try {
      ++transfersRunning;
      call->worker = std::thread([call, post] {
        post(call->transfer.Run());
        --transfersRunning;
      });
      return id;
    } catch (const std::system_error& e) {
      --transfersRunning;
      refusal = std::string("no worker thread: ") + e.what();
    }
  }
  HttpResult failure;
  failure.error = std::move(refusal);
  post(std::move(failure));
  return id;
}

std::size_t HttpClient::TransfersRunning() { return transfersRunning.load(); }

void HttpClient::Cancel(Id id) {
  auto it = calls_->byId.find(id);
  if (it == calls_->byId.end()) return;
  std::unique_ptr<Call> call = std::move(it->second);
  calls_->byId.erase(it);
  call->transfer.Cancel();
  if (call->worker.joinable()) call->worker.join();
}

void HttpClient::CancelAll() {
  std::map<Id, std::unique_ptr<Call>> calls;
  calls.swap(calls_->byId);
  // Wake them all before waiting for any.
  for (auto& entry : calls) entry.second->transfer.Cancel();
  for (auto& entry : calls)
    if (entry.second->worker.joinable()) entry.second->worker.join();
}

bool HttpClient::pending(Id id) const { return calls_->byId.count(id) != 0; }

std::size_t HttpClient::pendingCount() const { return calls_->byId.size(); }

}  // namespace sdk
