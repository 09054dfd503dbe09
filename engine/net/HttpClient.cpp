/*
 * Carries each request from the main thread to one worker thread and back, packed in a Job that
 * has a single owner at every stage. send() fills the Job, queues it under _mutex and wakes the
 * worker; run() takes the queue, gives each Job a curl handle and drives them all through one
 * multi handle; deliver() turns the outcome into a response and posts it to the main thread.
 * _mutex guards the queue, the stop flag and the limits, while two atomic counters shared with the
 * jobs track pending and unsent requests. Shutdown must join the worker before the multi handle is
 * freed or leftover jobs are touched.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/AppName.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

namespace engine {

// Moves by unique_ptr from _queue to the worker's list to deliver(), so its address stays fixed.
// That matters because curl keeps raw pointers to the job and to its error buffer while the handle
// lives.
struct HttpClient::Job {
    std::string url;
    std::string tag;
    std::string userAgent;  // the application name
    HttpCallback callback;
    Ref* keepAlive = nullptr;  // one reference, dropped on the main thread
    long connectTimeoutMs = 0;
    long transferTimeoutMs = 0;
    size_t maxBodySize = 0;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<int>> pending;  // given back when the job is done
    std::shared_ptr<std::atomic<int>> unsent;   // given back once the request is out (or failed)
    // Makes the unsent count drop once per job, although both onRequestReady and deliver() report
    // it.
    bool requestOut = false;
    CURL* easy = nullptr;
    std::vector<char> body;
    char error[CURL_ERROR_SIZE] = {};

    ~Job() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

namespace {

HttpClient* instance = nullptr;

long toMs(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also ends up here.
    if (!(seconds > 0)) {
        return 1;  // curl reads 0 as "no limit"; a non-positive limit means "at once"
    }
    // The cap keeps the result within a 32-bit long, so even an infinite limit converts: 30
    // seconds gives 30000, infinity gives 1000000000.
    return static_cast<long>(std::min(seconds * 1000.0, 1e9));
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<HttpClient::Job*>(user);
    const size_t bytes = size * count;
    // The stored size never passes the limit, so the subtraction cannot wrap, whereas adding the
    // sizes could. With a limit of 100 and 90 bytes stored, 10 more fit and 11 are refused.
    if (bytes > job->maxBodySize - job->body.size()) {
        // A server that sends without end must not exhaust memory: a short
        // count makes curl abort the transfer.
        job->tooLarge = true;
        return 0;
    }
    job->body.insert(job->body.end(), data, data + bytes);
    return bytes;
}

void giveBack(const std::shared_ptr<std::atomic<int>>& pending) {
    if (pending) {
        pending->fetch_sub(1);
    }
}

// The request has gone out, or never will: it no longer counts as unsent.
void markOut(HttpClient::Job& job) {
    // A redirect can bring curl here again for the same job; only the first call counts.
    if (!job.requestOut) {
        job.requestOut = true;
        giveBack(job.unsent);
    }
}

// curl calls this once the connection is up, right before it writes the
// request: from here on the request is the server's.
int onRequestReady(void* user, char*, char*, int, int) {
    markOut(*static_cast<HttpClient::Job*>(user));
    return CURL_PREREQFUNC_OK;
}

// Hands the finished job to the main thread: the callback runs there and the
// kept-alive owner is released there.
void deliver(std::unique_ptr<HttpClient::Job> job, CURLcode result) {
    // A request that failed before its connection came up never reached onRequestReady, so its
    // unsent count is given back here.
    markOut(*job);
    long status = 0;
    // The status must be read before the handle is freed. Without a handle, or without an answer,
    // it stays 0. Clearing the pointer afterwards keeps ~Job from freeing the handle a second
    // time.
    if (job->easy != nullptr) {
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(job->easy);
        job->easy = nullptr;
    }
    // curl reports CURLE_OK for a 404 too, as it is not told to fail on HTTP errors, so the status
    // is tested separately.
    bool succeeded = result == CURLE_OK && status >= 200 && status < 300;
    std::string error;
    // Tested before the general error case: an abort by appendBody reaches us as a write error,
    // whose text would hide the real cause. The other code covers a declared length over the
    // limit.
    if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        succeeded = false;
        job->body.clear();
        job->body.shrink_to_fit();
        error = "response body larger than " + std::to_string(job->maxBodySize) + " bytes";
    } else if (result != CURLE_OK) {
        // The buffer holds curl's detailed message when there is one; otherwise the generic text
        // for the code is used.
        error = job->error[0] != '\0' ? job->error : curl_easy_strerror(result);
    } else if (!succeeded) {
        error = "HTTP status " + std::to_string(status);
    }
    // With no callback and no owner, nothing needs the main thread, so the count is given back
    // directly on the worker. An owner without a callback still takes the long way, because its
    // reference must be dropped there.
    if (!job->callback && job->keepAlive == nullptr) {
        giveBack(job->pending);
        return;  // sent for its effect alone; the answer is dropped
    }
    auto response =
        std::make_shared<HttpResponse>(job->url, job->tag, succeeded, status, std::move(job->body), std::move(error));
    // A lambda that captured a unique_ptr could not be copied, so the job passes into shared
    // ownership first.
    std::shared_ptr<HttpClient::Job> shared(std::move(job));
    MainThreadQueue::getInstance()->post([shared, response] {
        if (shared->callback) {
            shared->callback(*response);
        }
        releaseAndClear(shared->keepAlive);
        // Comes last so that a callback which sends another request moves the count from 1 to 2
        // and then back to 1, without touching 0 in between.
        giveBack(shared->pending);
    });
}

// Returns null when curl cannot create a handle. curl copies the string options, but the body
// target, error buffer and callback data point into the job, which must therefore outlive the
// handle.
CURL* makeEasy(HttpClient::Job& job) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // URLs may come from a server's answer: fetch web addresses only, never
    // local files or other schemes, and follow redirects between them.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which would be unsafe with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    // Covers the whole transfer, connecting included, so a connect limit longer than this one has
    // no effect.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.transferTimeoutMs);
    // A declared length over the limit fails before any byte is stored.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onRequestReady);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &job);
    return easy;
}

}  // namespace

// The flag outlives the instance, so a client created after destroyInstance() does not repeat
// curl's global setup or register a second exit handler. The pointer has no lock, so creation must
// stay on one thread.
HttpClient* HttpClient::getInstance() {
    if (instance == nullptr) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            curl_global_init(CURL_GLOBAL_DEFAULT);  // before any thread uses curl
            std::atexit(&HttpClient::destroyInstance);
        }
        instance = new HttpClient();
    }
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() {
    _multi = curl_multi_init();
    // Started last, because run() reads _multi as soon as it begins.
    _worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    // Interrupts the worker's poll, so the join need not wait out its one-second time-out.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    // Once the worker has ended, nothing else uses the multi handle or the job lists, so the rest
    // runs without the lock.
    _worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    // Jobs that never finished give back their owners here, on the main thread.
    for (auto& job : _queue) {
        releaseAndClear(job->keepAlive);
    }
    for (auto& job : _dropped) {
        releaseAndClear(job->keepAlive);
    }
}

void HttpClient::setConnectTimeout(double seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _connectTimeout = seconds;
}

double HttpClient::getConnectTimeout() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _connectTimeout;
}

void HttpClient::setTransferTimeout(double seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _transferTimeout = seconds;
}

double HttpClient::getTransferTimeout() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _transferTimeout;
}

void HttpClient::setMaxBodySize(size_t bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _maxBodySize = bytes;
}

size_t HttpClient::getMaxBodySize() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _maxBodySize;
}

int HttpClient::getPendingCount() const {
    return _pending->load();
}

int HttpClient::pendingRequestCount() {
    return instance != nullptr ? instance->getPendingCount() : 0;
}

int HttpClient::getUnsentCount() const {
    return _unsent->load();
}

int HttpClient::unsentRequestCount() {
    return instance != nullptr ? instance->getUnsentCount() : 0;
}

void HttpClient::send(const HttpRequest& request) {
    auto job = std::make_unique<Job>();
    job->url = request.getUrl();
    job->tag = request.getTag();
    job->userAgent = getApplicationName();
    job->callback = request.getCallback();
    job->keepAlive = request.getKeepAlive();
    // The job takes its own reference, since the caller's request may be destroyed long before the
    // transfer ends.
    safeRetain(job->keepAlive);
    job->pending = _pending;
    // Both counters rise before the job is queued; otherwise the worker could give a count back
    // before it was taken.
    _pending->fetch_add(1);
    job->unsent = _unsent;
    _unsent->fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The limits are copied into the job, so later setter calls leave requests already sent
        // unchanged.
        job->connectTimeoutMs = toMs(_connectTimeout);
        job->transferTimeoutMs = toMs(_transferTimeout);
        job->maxBodySize = _maxBodySize;
        _queue.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(_multi);
    // Touched by this thread alone until shutdown, so it needs no lock.
    std::vector<std::unique_ptr<Job>> active;
    for (;;) {
        std::deque<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Jobs still in _queue stay there for the destructor.
            if (_stopping) {
                break;
            }
            // Swapping empties the queue in one short step, so handles are set up without holding
            // up send().
            fresh.swap(_queue);
        }
        for (auto& job : fresh) {
            job->easy = makeEasy(*job);
            if (job->easy == nullptr || curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
                logTag("http", "cannot start request %s", job->url.c_str());
                deliver(std::move(job), CURLE_FAILED_INIT);
                continue;
            }
            active.push_back(std::move(job));
        }

        int running = 0;
        // Does not block. appendBody and onRequestReady run inside this call, on the worker
        // thread.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Both values are copied out first, because removing the handle invalidates the
            // message.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy == easy) {
                    std::unique_ptr<Job> done = std::move(*it);
                    active.erase(it);
                    deliver(std::move(done), result);
                    break;
                }
            }
        }
        // Sleeps until a socket is ready, a wakeup arrives or a second passes. A wakeup sent just
        // before this call is remembered and ends it at once, so a new job is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : active) {
        // A handle must leave the multi handle before either is freed; ~Job frees these later.
        curl_multi_remove_handle(multi, job->easy);
    }
    // ~Job does not release the kept-alive owner, so the jobs are passed on to be released after
    // the join rather than destroyed on this thread.
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& job : active) {
        _dropped.push_back(std::move(job));
    }
}

}  // namespace engine
