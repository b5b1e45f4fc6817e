// SPDX-License-Identifier: MIT
#include "cli/standard_output.h"
#include "cli/message_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "state/app_error.h"

namespace vordalix {

void occupy_standard_descriptors()
{
    for (const int fd : {0, 1, 2}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open gives the lowest free number, which is fd; anything else is closed again.
        const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
        if (opened != -1 && opened != fd)
            ::close(opened);
    }
}

bool DescriptorBuffer::drain()
{
    const char* next = pbase();
    const char* const end = pptr();
    while (next < end && failure_ == 0) {
        const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(end - next));
        if (written < 0) {
            if (errno != EINTR)
                failure_ = errno;
        } else {
            next += written;
        }
    }
    // After a failure the rest is dropped: the stream is failed and says so once.
    setp(buffer_, buffer_ + sizeof buffer_);
    return failure_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    if (!drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

std::string standard_output_failure_text(int error_number)
{
    if (error_number == EBADF)
        return message_text::standard_output_closed();
    return message_text::standard_output_failed(io_error_text(io_error_number_from_errno(error_number)));
}

}  // namespace vordalix
