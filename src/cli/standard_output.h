// SPDX-License-Identifier: MIT
#pragma once
// Standard output as the command line writes it: straight to descriptor 1, remembering
// the first failed write, so that a full disk or a closed output ends the program with
// status 1 and a message instead of losing the result lines unseen.
#include <ostream>
#include <streambuf>
#include <string>

namespace vordalix {

// Keeps descriptors 0, 1 and 2 taken for the whole run: one that the caller closed is
// opened on /dev/null, 1 for reading only, so that no file the program opens gets one of
// those numbers (a result line would land in it) and every write to a closed standard
// output still fails.
void occupy_standard_descriptors();

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorBuffer() override { sync(); }
    // The errno of the first failed write, 0 while every write succeeded.
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    int failure_ = 0;
    char buffer_[4096];
};

// The message for a failed write to standard output with the errno of the failure.
std::string standard_output_failure_text(int error_number);

}  // namespace vordalix
