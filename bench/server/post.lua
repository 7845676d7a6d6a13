-- wrk script: POSTs form-encoded bodies read from the file named by the first script argument
-- (wrk ... -s post.lua URL -- BODY_FILE), one body a line. With several lines every request
-- takes the next one, so a server that caches replies answers each from its store; each thread
-- starts at another line. Prints a machine-readable summary line at the end.
local bodies = {}
local formatted = {}
local next_request = 1
local threads = 0

function setup(thread)
    thread:set("thread_index", threads)
    threads = threads + 1
end

function init(args)
    for line in io.lines(args[1]) do
        if line ~= "" then
            bodies[#bodies + 1] = line
        end
    end
    wrk.method = "POST"
    wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
    for i, body in ipairs(bodies) do
        formatted[i] = wrk.format(nil, nil, nil, body)
    end
    next_request = (thread_index * 997) % #formatted + 1
end

function request()
    local r = formatted[next_request]
    next_request = next_request % #formatted + 1
    return r
end

function done(summary, latency, requests)
    local errors = summary.errors.connect + summary.errors.read + summary.errors.write
        + summary.errors.status + summary.errors.timeout
    io.write(string.format("RESULT requests=%d seconds=%.3f rps=%.1f p50_us=%d p99_us=%d errors=%d\n",
        summary.requests, summary.duration / 1e6, summary.requests / (summary.duration / 1e6),
        latency:percentile(50), latency:percentile(99), errors))
end
