// The floor of `chunkscope --list FILE`: a plain C walk that prints the same lines for a file
// of plain ASCII labels (the benchmark's), and nothing more: the summary, "*File*", a line per
// chunk header, then the nine detail lines of each. Headers are read through one 64 KiB block
// as the program reads them, kept as their 76 bytes, and the text goes out through one large
// stdio buffer. No checks beyond the walk's own stop rules: a floor, not a reader.

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum { Block = 65536, HeaderSize = 76, FileHeader = 64, MaxChunks = 1 << 20 };

int file = -1;
long long fileSize = 0;
unsigned char block[Block];
long long blockStart = -1;
long long blockLength = 0;

// Copies `count` bytes at `offset` into `out`; how many the file holds there.
long long ReadAt(long long offset, unsigned char* out, long long count) {
    if (offset < blockStart || offset + count > blockStart + blockLength) {
        blockStart = offset;
        blockLength = pread(file, block, Block, offset);
        if (blockLength < 0) {
            blockLength = 0;
        }
    }
    long long got = blockStart + blockLength - offset;
    got = got < count ? got : count;
    memcpy(out, block + (offset - blockStart), got > 0 ? (size_t)got : 0);
    return got;
}

long BigEndian(const unsigned char* p, int n) {
    unsigned long value = 0;
    for (int i = 0; i < n; ++i) {
        value = value << 8 | p[i];
    }
    return n == 4 ? (long)(int32_t)value : (long)value;
}

// A text field: its bytes up to the first NUL.
void PutText(const unsigned char* p, int width) {
    const unsigned char* end = (const unsigned char*)memchr(p, 0, (size_t)width);
    fwrite(p, 1, end ? (size_t)(end - p) : (size_t)width, stdout);
}

void PrintSummary(const char* name) {
    unsigned char head[FileHeader] = {0};
    ReadAt(0, head, FileHeader);
    printf("--File--\nFile Name: %s\nSize: %lld bytes (%lld Kb)\nIFF Version: ", name, fileSize,
           fileSize / 1024);
    PutText(head + 9, 3);
    printf("\n\n--Header--\nHeader 1: ");
    PutText(head, 34);
    printf("\nHeader 2: ");
    PutText(head + 35, 25);
    const long offset = BigEndian(head + 60, 4);
    printf("\n\n--Resource Map--\nOffset: %ld\n", offset);
    unsigned char map[96] = {0};
    ReadAt(offset, map, sizeof map);
    printf("Type: ");
    PutText(map, 4);
    printf("\nSize: %ld\nID: %ld\nLabel: ", BigEndian(map + 4, 4), BigEndian(map + 8, 2));
    PutText(map + 12, 64);
    printf("\nUnknown 1: ");
    PutText(map + 76, 8);
    printf("\nInverted Type: ");
    PutText(map + 84, 4);
    printf(" (=");
    for (int i = 3; i >= 0; --i) {
        if (map[84 + i] != 0) {
            putchar(map[84 + i]);
        }
    }
    printf(")\nUnknown 2: ");
    PutText(map + 88, 4);
    printf("\nAmount of Types: %ld\n",
           (long)(int32_t)(map[92] | map[93] << 8 | map[94] << 16 | (unsigned)map[95] << 24));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (file = open(argv[1], O_RDONLY)) < 0) {
        fprintf(stderr, "usage: chunkscope_list_floor FILE\n");
        return 2;
    }
    struct stat info;
    fstat(file, &info);
    fileSize = info.st_size;
    static char out[1 << 20];
    setvbuf(stdout, out, _IOFBF, sizeof out);
    PrintSummary(argv[1]);

    unsigned char* headers = (unsigned char*)malloc((size_t)MaxChunks * HeaderSize);
    long long* offsets = (long long*)malloc(sizeof(long long) * MaxChunks);
    long count = 0;
    for (long long at = FileHeader; at < fileSize && at <= 0x7FFFFFFF && count < MaxChunks;) {
        unsigned char* header = headers + (size_t)count * HeaderSize;
        const long size =
            ReadAt(at, header, HeaderSize) == HeaderSize ? BigEndian(header + 4, 4) : 0;
        if (size < HeaderSize) {
            break;
        }
        offsets[count++] = at;
        at += size;
    }
    printf("*File*\n");
    for (long i = 0; i < count; ++i) {
        const unsigned char* header = headers + (size_t)i * HeaderSize;
        printf("#%ld: \"", BigEndian(header + 8, 2));
        PutText(header + 12, 64);
        printf("\" (");
        PutText(header, 4);
        printf(")\n");
    }
    for (long i = 0; i < count; ++i) {
        const unsigned char* header = headers + (size_t)i * HeaderSize;
        const long size = BigEndian(header + 4, 4);
        long long present = fileSize - (offsets[i] + HeaderSize);
        present = present < size - HeaderSize ? present : size - HeaderSize;
        printf("--Resource--\nType: ");
        PutText(header, 4);
        printf("\nType ID: %ld\nResource ID: %ld\nLabel: ", BigEndian(header + 10, 2),
               BigEndian(header + 8, 2));
        PutText(header + 12, 64);
        printf("\nOffset: %lld\nSize: %ld\nData Offset: %lld\nData Size: %lld\n", offsets[i], size,
               offsets[i] + HeaderSize, present < 0 ? 0 : present);
    }
    free(headers);
    free(offsets);
    return fflush(stdout) == 0 ? 0 : 1;
}
