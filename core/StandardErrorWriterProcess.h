#ifndef STANDARDERRORWRITERPROCESS_H
#define STANDARDERRORWRITERPROCESS_H

// The process an ending starts to write its last lines (StandardErrorHandOver): this program's own running file
// with StandardErrorWriter::handOverArgument first. It takes the lines over from the file in memory on its
// standard input, tells the ending on its standard error, which then becomes the same as its standard output
// (standard error of the ending process), and copies the lines there in chunks as the writer thread's, waiting
// on a non-blocking descriptor as that thread does; then the lines that later endings added to the file, until
// it has written all it was given (StandardErrorHandOver). No Qt object, nothing run at exit: it ends with _exit, 0
// once the lines are written or were kept by the ending, 1 when a write fails for good.
class StandardErrorWriterProcess
{
public:
    // Runs as the writer and never returns when the first argument is StandardErrorWriter::handOverArgument;
    // returns at once otherwise. The first call of main, before anything else it does.
    static void runIfAsked(int argc, char** argv);
};

#endif // STANDARDERRORWRITERPROCESS_H
