#pragma once

#include <string>

// A fresh folder below the test run's private temporary root, removed with its contents.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // Path of a child entry: Child("a/b.txt") is "<folder>/a/b.txt".
    std::string Child(const std::string& relative) const { return m_Path + "/" + relative; }

private:
    std::string m_Path;
};

// The run's private root; also what HOME and TMPDIR point to while tests run.
const std::string& TestRunRootFolder();
