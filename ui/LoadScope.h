#pragma once
// A window that loads for a while lets waiting messages run meanwhile, so that it paints, its
// timers tick and a close request from the window system reaches it. What the operator clicks
// or types during the load is dropped: not taken then, and not taken later either. (Running
// messages "user input excepted" only holds the input back, and it would arrive after the load
// on a window that has changed.)
//
// A load opens a LoadScope and lets messages run through passMessages(). Loads nested in one
// another share the outermost scope. When it ends after messages ran, the input held back
// meanwhile is let through to be dropped, and a key or mouse button pressed during the load
// stays dropped until it is released. A load that never let messages run costs nothing more.
// A dialog or menu that opens while messages run (a question, say) takes its input as usual.
namespace sk::ui {

class LoadScope {
 public:
  LoadScope();
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

  // Lets waiting messages run once, input dropped. Outside any scope it is a load of its own.
  static void passMessages();
};

}  // namespace sk::ui
