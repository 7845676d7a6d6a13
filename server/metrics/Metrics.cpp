/*
 * Collects counts while requests are served and renders them all when asked. Values with labels
 * live in maps guarded by one mutex, as does the gauge list; single totals are atomics that are
 * updated without it. text() holds the mutex while it writes the maps and calls the gauges, so
 * recording a request waits for a rendering in progress. The atomics are read one after another
 * and need not belong to the same instant.
 */
#include "metrics/Metrics.h"

#include <cstdio>

namespace velmira {

namespace {

// Escapes what would end or break a label value: backslash, double quote and line feed.
std::string quoted(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Nine significant digits print a bound such as 0.0005 as written, without the tail of its binary
// form.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Goes once before the samples of a name. The help text is written unescaped, so it must hold no
// line feed.
void family(std::string& out, const char* name, const char* type, const char* help) {
    out += "# HELP ";
    out += name;
    out += ' ';
    out += help;
    out += "\n# TYPE ";
    out += name;
    out += ' ';
    out += type;
    out += '\n';
}

// `labels` arrives formatted, its values already quoted; when it is empty the braces are left out.
void sample(std::string& out, std::string_view name, const std::string& labels, const std::string& value) {
    out += name;
    if (!labels.empty()) {
        out += '{' + labels + '}';
    }
    out += ' ' + value + '\n';
}

} // namespace

void Metrics::request(std::string_view endpoint, int status, std::string_view result, double seconds) {
    std::lock_guard lock(mutex_);
    // A combination seen for the first time starts at zero, so series need no registration.
    ++requests_[{std::string(endpoint), status, std::string(result)}];
    Latency& latency = latency_[std::string(endpoint)];
    for (size_t i = 0; i < kLatencyBuckets.size(); ++i) {
        // Buckets are cumulative, as the format wants: 0.03 s counts in each bound from 0.05 up, 7
        // of the 13. A request of 12 s fits none and shows in `count` alone.
        if (seconds <= kLatencyBuckets[i]) {
            ++latency.buckets[i];
        }
    }
    ++latency.count;
    latency.sum += seconds;
}

void Metrics::storeError(std::string_view endpoint) {
    std::lock_guard lock(mutex_);
    ++storeErrors_[std::string(endpoint)];
}

void Metrics::listCache(bool hit) {
    ++(hit ? cacheHits_ : cacheMisses_);
}

void Metrics::sessionOpened() {
    ++sessionsOpened_;
}

void Metrics::sessionRefused() {
    ++sessionsRefused_;
}

// One counter only grows, the other follows the connections now open; each call needs one matching
// connectionClosed() or the gauge drifts.
void Metrics::connectionOpened() {
    ++connections_;
    ++openConnections_;
}

void Metrics::connectionClosed() {
    --openConnections_;
}

void Metrics::refused(std::string_view cap) {
    std::lock_guard lock(mutex_);
    ++refusals_[std::string(cap)];
}

// Register each name once: entries are appended without a check, and a repeat would write its
// heading twice.
void Metrics::gauge(std::string name, std::string help, std::function<double()> read) {
    std::lock_guard lock(mutex_);
    gauges_.push_back({std::move(name), std::move(help), std::move(read)});
}

std::string Metrics::text() const {
    std::string out;
    // Not recursive, and held while the gauges are read: a `read` function must not call back into
    // a method here that locks, or it would wait for itself.
    std::lock_guard lock(mutex_);
    family(out, "velmira_http_requests_total", "counter",
           "Requests answered on the player port, by endpoint, HTTP status and result code.");
    // Maps are walked in key order, so series keep their order between renderings. Before the
    // first request just the heading appears.
    for (const auto& [key, count] : requests_) {
        const auto& [endpoint, status, result] = key;
        sample(out, "velmira_http_requests_total",
               "endpoint=" + quoted(endpoint) + ",status=" + quoted(std::to_string(status)) +
                   ",result=" + quoted(result),
               std::to_string(count));
    }
    family(out, "velmira_http_request_duration_seconds", "histogram",
           "Time from a request's head to its reply, by endpoint.");
    for (const auto& [endpoint, latency] : latency_) {
        std::string label = "endpoint=" + quoted(endpoint);
        for (size_t i = 0; i < kLatencyBuckets.size(); ++i) {
            sample(out, "velmira_http_request_duration_seconds_bucket",
                   label + ",le=" + quoted(number(kLatencyBuckets[i])), std::to_string(latency.buckets[i]));
        }
        // The "+Inf" bucket is the total count, which takes in requests slower than the last
        // bound.
        sample(out, "velmira_http_request_duration_seconds_bucket", label + ",le=\"+Inf\"",
               std::to_string(latency.count));
        sample(out, "velmira_http_request_duration_seconds_sum", label, number(latency.sum));
        sample(out, "velmira_http_request_duration_seconds_count", label, std::to_string(latency.count));
    }
    family(out, "velmira_store_errors_total", "counter",
           "Requests whose store failed, answered with the failure code, by endpoint.");
    for (const auto& [endpoint, count] : storeErrors_) {
        sample(out, "velmira_store_errors_total", "endpoint=" + quoted(endpoint), std::to_string(count));
    }
    family(out, "velmira_list_cache_requests_total", "counter",
           "List requests answered from the reply cache (hit) or read from the store (miss).");
    sample(out, "velmira_list_cache_requests_total", "outcome=\"hit\"", std::to_string(cacheHits_));
    sample(out, "velmira_list_cache_requests_total", "outcome=\"miss\"", std::to_string(cacheMisses_));
    family(out, "velmira_sessions_opened_total", "counter", "Logins and joins that opened a session.");
    sample(out, "velmira_sessions_opened_total", "", std::to_string(sessionsOpened_));
    family(out, "velmira_session_refusals_total", "counter",
           "Requests refused because their session token was not a live session of the player.");
    sample(out, "velmira_session_refusals_total", "", std::to_string(sessionsRefused_));
    family(out, "velmira_http_connections_total", "counter", "Connections accepted on the player port.");
    sample(out, "velmira_http_connections_total", "", std::to_string(connections_));
    family(out, "velmira_http_connections_open", "gauge", "Connections open on the player port.");
    sample(out, "velmira_http_connections_open", "", std::to_string(openConnections_));
    family(out, "velmira_http_refusals_total", "counter",
           "Connections and requests turned away, by the cap that was full.");
    for (const auto& [cap, count] : refusals_) {
        sample(out, "velmira_http_refusals_total", "cap=" + quoted(cap), std::to_string(count));
    }
    // Gauges store no value; each is computed now, so a slow `read` delays the whole text and the
    // threads waiting to record.
    for (const auto& gauge : gauges_) {
        family(out, gauge.name.c_str(), "gauge", gauge.help.c_str());
        sample(out, gauge.name, "", number(gauge.read()));
    }
    return out;
}

} // namespace velmira
