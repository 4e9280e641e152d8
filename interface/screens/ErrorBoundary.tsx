// The last guard of the interface: a view that throws while drawing leaves a
// short message with Reload instead of a blank window. It writes nothing, so
// every stored record is still there when the page loads again.
import { Component, type ComponentType } from 'preact';
import { translate } from '../store/i18n';

export interface ErrorBoundaryProps {
  /**
   * What it guards: a component, not a ready element. An element held in the props
   * keeps Preact's link to the tree of its first draw, and through it every later
   * draw of a screen that redraws itself (see MainScreen's update banner).
   */
  Content: ComponentType;
  /** Loads the interface again; the page reload by default. */
  reload?: () => void;
}

interface ErrorBoundaryState {
  failed: boolean;
}

const reloadPage = () => window.location.reload();

export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  override state: ErrorBoundaryState = { failed: false };

  static override getDerivedStateFromError(): ErrorBoundaryState {
    return { failed: true };
  }

  override componentDidCatch(error: unknown): void {
    // Kept for the web inspector; the user sees only the message.
    console.error(error);
  }

  override render() {
    const { Content, reload = reloadPage } = this.props;
    if (!this.state.failed) return <Content />;
    return (
      <div class="app">
        <section class="card app-failure" role="alert">
          <p>{translate('failure.message')}</p>
          <button type="button" class="btn btn-primary" onClick={() => reload()}>
            {translate('failure.reload')}
          </button>
        </section>
      </div>
    );
  }
}
