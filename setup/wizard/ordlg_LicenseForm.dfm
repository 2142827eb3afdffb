object LicenseForm: TLicenseForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Software license agreement'
  ClientHeight = 368
  ClientWidth = 470
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  object LeftPanel: TPanel
    Left = 0
    Top = 0
    Width = 136
    Height = 316
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Left = 0
      Top = 0
      Width = 136
      Height = 316
      Align = alClient
      Center = True
    end
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 316
    Width = 470
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Left = 8
      Top = 6
      Width = 454
      Height = 2
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 206
      Top = 17
      Width = 80
      Height = 25
      Caption = '< Previous'
      GLID = 4
      OnClick = BackBtnClick
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 286
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Accept >'
      Default = True
      GLID = 88
      OnClick = ProceedBtnClick
    end
    object CancelBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      GLID = 6
      OnClick = CancelBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    object Label1: TTranslateLabel
      Left = 12
      Top = 12
      Width = 310
      Height = 16
      AutoSize = False
      Caption = 'Please read the following License Agreement.'
      GLID = 2
    end
    object Agreement: TRichEdit
      Left = 12
      Top = 32
      Width = 310
      Height = 212
      Color = clBtnFace
      Lines.Strings = (
        'Put the license in the Agreement property. This is a '
        'TRichEdit control, so you can add any formatting '
        'information necessary.')
      ReadOnly = True
      ScrollBars = ssVertical
      TabStop = False
    end
    object Label2: TTranslateLabel
      Left = 12
      Top = 252
      Width = 310
      Height = 58
      AutoSize = False
      Caption = 'By clicking on the Accept button below, you agree to all terms stated in the License Agreement. You may cancel the installation by clicking on the Cancel button.'
      WordWrap = True
      GLID = 3
    end
  end
end
