// The tools of scripts/stall.sh, one program with a mode as its first argument:
//   spin                                     a busy loop, until killed
//   send keys|groups FIRST STEP SECONDS [RATE]
//                                            floods the unit's group 239.192.0.4:60004 as fast as it can (or
//                                            RATE datagrams a second) with
//                                            datagrams i = FIRST, FIRST + STEP, ... of one kind, as the
//                                            end-to-end program test sends them: "keys", first lines of
//                                            two-sentence groups of chosen group keys from the sources
//                                            SD(i mod 10000), every third naming its group by its source;
//                                            "groups", first lines of groups that never complete from 200
//                                            sources FLnnnn. Prints what it sent.
//   sample PID SECONDS TRACE                 every 50 ms, the state, wait channel and processor time of the
//                                            process's main thread, each sample a line of TRACE (and every
//                                            thread's, with its scheduling policy, every 5 s and once a wait on
//                                            a lock has lasted a second); prints the longest wait on a lock
//   query SECONDS                            asks the unit's last error code as its junction box, once a
//                                            second, and prints how many seconds the answer took
//   now                                      the monotonic time in milliseconds, as the kick record has it
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dirent.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

static const char* groupAddress = "239.192.0.4";
static const int groupPort = 60004;

static double nowSeconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// "\" fields "*" checksum "\" sentence, behind "UdPbC" and NUL; no line end (as the flood tests send).
static int tagged(char* out, const char* fields, const char* sentence)
{
    unsigned char checksum = 0;
    for (const char* c = fields; *c; ++c)
        checksum ^= (unsigned char)*c;
    memcpy(out, "UdPbC\0", 6);
    return 6 + snprintf(out + 6, 250, "\\%s*%02X\\%s", fields, checksum, sentence);
}

static int floodDatagram(char* out, int kind, long i)
{
    char fields[96];
    if (kind == 'k') {
        const int source = (int)(i % 10000);
        if (i % 3 == 0)
            snprintf(fields, sizeof(fields), "g:1-2-SD%04d,s:SD%04d,n:%d", source, source, (int)(i % 999 + 1));
        else
            snprintf(fields, sizeof(fields), "g:1-2-%d,s:SD%04d,n:%d", (int)(i % 99 + 1), source, (int)(i % 999 + 1));
    } else {
        // The test's whole flood, 40,000 datagrams from 200 sources, over and over.
        const long sent = i % 40000;
        const long perSource = sent / 200;
        snprintf(fields, sizeof(fields), "g:1-%ld-%ld,s:FL%04ld,n:%ld", 2 + perSource / 99, perSource % 99 + 1,
                 sent % 200, i % 999 + 1);
    }
    return tagged(out, fields, "$IIDPT,12.3,0.5*75");
}

static struct sockaddr_in groupTarget(void)
{
    struct sockaddr_in target;
    memset(&target, 0, sizeof(target));
    target.sin_family = AF_INET;
    target.sin_port = htons(groupPort);
    inet_pton(AF_INET, groupAddress, &target.sin_addr);
    return target;
}

static int flood(int kind, long first, long step, double seconds, double perSecond)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        perror("socket");
        return 1;
    }
    enum { batch = 64 };
    static char data[batch][256];
    struct iovec parts[batch];
    struct mmsghdr messages[batch];
    struct sockaddr_in target = groupTarget();
    memset(messages, 0, sizeof(messages));
    long i = first;
    long sent = 0;
    long failed = 0;
    const double start = nowSeconds();
    double now = start;
    while (now - start < seconds) {
        for (int k = 0; k < batch; ++k, i += step) {
            parts[k].iov_base = data[k];
            parts[k].iov_len = (size_t)floodDatagram(data[k], kind, i);
            messages[k].msg_hdr.msg_name = &target;
            messages[k].msg_hdr.msg_namelen = sizeof(target);
            messages[k].msg_hdr.msg_iov = &parts[k];
            messages[k].msg_hdr.msg_iovlen = 1;
        }
        // Paced when a rate is given: no batch before its time.
        while (perSecond > 0 && (double)sent >= (now - start) * perSecond) {
            struct timespec pause = {0, 200 * 1000};
            nanosleep(&pause, NULL);
            now = nowSeconds();
        }
        const int done = sendmmsg(fd, messages, batch, 0);
        if (done > 0)
            sent += done;
        if (done < batch)
            failed += batch - (done > 0 ? done : 0);
        now = nowSeconds();
    }
    printf("%ld datagrams in %.1f s (%.0f a second), %ld not sent\n", sent, now - start, sent / (now - start), failed);
    close(fd);
    return 0;
}

// The fields after the command name of /proc/.../stat, split at spaces: field 3 (state) is fields[0].
static int statFields(const char* path, char* text, size_t size, char** fields, int count, char* name, size_t nameSize)
{
    FILE* file = fopen(path, "r");
    if (!file)
        return 0;
    const size_t length = fread(text, 1, size - 1, file);
    fclose(file);
    text[length] = 0;
    char* open = strchr(text, '(');
    char* close = strrchr(text, ')');
    if (!open || !close)
        return 0;
    if (name) {
        const size_t n = (size_t)(close - open - 1) < nameSize - 1 ? (size_t)(close - open - 1) : nameSize - 1;
        memcpy(name, open + 1, n);
        name[n] = 0;
    }
    int n = 0;
    for (char* field = strtok(close + 2, " \n"); field && n < count; field = strtok(NULL, " \n"))
        fields[n++] = field;
    return n;
}

static void readText(const char* path, char* text, size_t size)
{
    text[0] = 0;
    FILE* file = fopen(path, "r");
    if (!file)
        return;
    const size_t length = fread(text, 1, size - 1, file);
    fclose(file);
    text[length] = 0;
    text[strcspn(text, "\n")] = 0;
}

// Every thread of the process: id, name, state, scheduling policy (0 normal, 5 idle), wait channel and processor
// ticks.
static void writeThreads(FILE* trace, int pid, double at)
{
    char path[320];
    snprintf(path, sizeof(path), "/proc/%d/task", pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return;
    for (struct dirent* task; (task = readdir(tasks));) {
        if (task->d_name[0] == '.')
            continue;
        char text[1024], name[64], wchan[64];
        char* fields[48];
        snprintf(path, sizeof(path), "/proc/%d/task/%s/stat", pid, task->d_name);
        if (statFields(path, text, sizeof(text), fields, 48, name, sizeof(name)) < 39)
            continue;
        const char state = fields[0][0];
        const long ticks = atol(fields[11]) + atol(fields[12]);
        const int policy = atoi(fields[38]);
        snprintf(path, sizeof(path), "/proc/%d/task/%s/wchan", pid, task->d_name);
        readText(path, wchan, sizeof(wchan));
        fprintf(trace, "  %.2f thread %s %-16s %c policy %d %-24s %ld ticks\n", at, task->d_name, name, state, policy,
                wchan, ticks);
    }
    closedir(tasks);
}

static int sample(int pid, double seconds, const char* tracePath)
{
    FILE* trace = fopen(tracePath, "w");
    if (!trace) {
        perror(tracePath);
        return 1;
    }
    char statPath[64], wchanPath[64];
    snprintf(statPath, sizeof(statPath), "/proc/%d/task/%d/stat", pid, pid);
    snprintf(wchanPath, sizeof(wchanPath), "/proc/%d/task/%d/wchan", pid, pid);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const double start = nowSeconds();
    double waitStart = -1, longestWait = 0, longestWaitAt = 0;
    long waitTicks = 0, longestWaitTicks = 0;
    int threadsWritten = 0;
    long samples = 0;
    for (double now = start; now - start < seconds; now = nowSeconds()) {
        char text[1024], wchan[64];
        char* fields[16];
        if (statFields(statPath, text, sizeof(text), fields, 16, NULL, 0) < 13)
            break;
        const char state = fields[0][0];
        const long ticks = atol(fields[11]) + atol(fields[12]);
        readText(wchanPath, wchan, sizeof(wchan));
        ++samples;
        fprintf(trace, "%.2f %c %s %ld\n", now - start, state, wchan, ticks);
        const int onLock = (state == 'S' || state == 'D') && strstr(wchan, "futex");
        if (onLock && waitStart < 0) {
            waitStart = now;
            waitTicks = ticks;
            threadsWritten = 0;
        } else if (!onLock) {
            waitStart = -1;
        }
        if (waitStart >= 0) {
            const double length = now - waitStart;
            if (length > longestWait) {
                longestWait = length;
                longestWaitAt = waitStart - start;
                longestWaitTicks = ticks - waitTicks;
            }
            if (length >= 1.0 && !threadsWritten) {
                writeThreads(trace, pid, now - start);
                threadsWritten = 1;
            }
        }
        if (samples % 100 == 0)
            writeThreads(trace, pid, now - start);
        struct timespec pause = {0, 50 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    writeThreads(trace, pid, nowSeconds() - start);
    fclose(trace);
    printf("longest wait on a lock %.2f s (from %.1f s, %.2f s of processor time in it), %ld samples\n", longestWait,
           longestWaitAt, (double)longestWaitTicks / (double)ticksPerSecond, samples);
    return 0;
}

static int query(double seconds)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in bound;
    memset(&bound, 0, sizeof(bound));
    bound.sin_family = AF_INET;
    bound.sin_port = htons(groupPort);
    if (bind(fd, (struct sockaddr*)&bound, sizeof(bound)) != 0) {
        perror("bind");
        return 1;
    }
    struct ip_mreq member;
    inet_pton(AF_INET, groupAddress, &member.imr_multiaddr);
    inet_pton(AF_INET, "127.0.0.1", &member.imr_interface);
    if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &member, sizeof(member)) != 0) {
        perror("IP_ADD_MEMBERSHIP");
        return 1;
    }
    struct sockaddr_in target = groupTarget();
    const double start = nowSeconds();
    double asked = -10;
    int line = 0;
    for (double now = start; now - start < seconds; now = nowSeconds()) {
        if (now - asked >= 1.0) {
            char fields[64], d[256];
            line = line % 999 + 1;
            snprintf(fields, sizeof(fields), "s:SD0108,d:SD0109,n:%d", line);
            const int length = tagged(d, fields, "$PTLVVMPCGTER,0*0E\r\n");
            sendto(fd, d, (size_t)length, 0, (struct sockaddr*)&target, sizeof(target));
            asked = now;
        }
        struct pollfd wait = {fd, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char d[2048];
        const ssize_t length = recv(fd, d, sizeof(d) - 1, 0);
        if (length <= 0)
            continue;
        d[length] = 0;
        // The tag block follows "UdPbC" and its NUL.
        const char* text = length > 6 ? d + 6 : d;
        if (strstr(text, "s:SD0109") && memmem(d, (size_t)length, "$PTLVERRORCODE,", 15)) {
            printf("answered after %.1f s\n", nowSeconds() - start);
            return 0;
        }
    }
    printf("no answer in %.0f s\n", seconds);
    return 2;
}

int main(int argc, char** argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    if (argc >= 2 && strcmp(argv[1], "spin") == 0) {
        for (volatile unsigned long n = 0;; ++n) {
        }
    }
    if ((argc == 6 || argc == 7) && strcmp(argv[1], "send") == 0
        && (strcmp(argv[2], "keys") == 0 || strcmp(argv[2], "groups") == 0))
        return flood(argv[2][0], atol(argv[3]), atol(argv[4]), atof(argv[5]), argc == 7 ? atof(argv[6]) : 0);
    if (argc == 5 && strcmp(argv[1], "sample") == 0)
        return sample(atoi(argv[2]), atof(argv[3]), argv[4]);
    if (argc == 2 && strcmp(argv[1], "now") == 0) {
        printf("%lld\n", (long long)(nowSeconds() * 1000));
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "query") == 0)
        return query(atof(argv[2]));
    fprintf(stderr, "usage: %s spin | send keys|groups FIRST STEP SECONDS [RATE] | sample PID SECONDS TRACE | query SECONDS | now\n",
            argv[0]);
    return 2;
}
