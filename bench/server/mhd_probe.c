// libmicrohttpd answering every POST with the bytes of one file: the other
// library the HTTP layer was measured against (epoll, an internal pool of
// THREADS, MHD_USE_TURBO). Built only where libmicrohttpd-dev is installed.
//
//   mhd_probe FILE PORT THREADS
#include <microhttpd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

// One response is built before the daemon starts, then queued by the pool threads for each
// request, so answering copies no file bytes. The handler runs several times per request and
// answers only once the body has been drained.
static struct MHD_Response* reply;

static enum MHD_Result answer(void* cls, struct MHD_Connection* connection, const char* url,
                              const char* method, const char* version, const char* data, size_t* size,
                              void** state) {
    (void)cls;
    (void)url;
    (void)method;
    (void)version;
    (void)data;
    // The first call comes with the headers only. Any non-null mark would do here; it is never
    // read back as a response.
    if (*state == NULL) {
        *state = reply;
        return MHD_YES;
    }
    // Zeroing the size reports the chunk as consumed; the last call arrives with size 0 and falls
    // through to the reply.
    if (*size) {
        *size = 0;
        return MHD_YES;
    }
    return MHD_queue_response(connection, 200, reply);
}

int main(int argc, char** argv) {
    // Static because the response points into this buffer without copying it, so it must outlive
    // the daemon.
    static char bytes[1 << 20];
    if (argc != 4) {
        fprintf(stderr, "usage: mhd_probe FILE PORT THREADS\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (!file) {
        return 1;
    }
    size_t length = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    reply = MHD_create_response_from_buffer(length, bytes, MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(reply, "Content-Type", "application/x-www-form-urlencoded");
    struct MHD_Daemon* daemon =
        MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO, (uint16_t)atoi(argv[2]), NULL, NULL,
                         answer, NULL, MHD_OPTION_THREAD_POOL_SIZE, (unsigned)atoi(argv[3]),
                         MHD_OPTION_CONNECTION_LIMIT, 10000u, MHD_OPTION_END);
    if (!daemon) {
        return 1;
    }
    printf("listening on http://127.0.0.1:%s\n", argv[2]);
    // Piped stdout is block-buffered, so a reader would otherwise not see the line yet.
    fflush(stdout);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, NULL);
    int received = 0;
    sigwait(&signals, &received);
    MHD_stop_daemon(daemon);
    return 0;
}
